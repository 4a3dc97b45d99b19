// CArticleLibrary: the tree, the store and the place of the article open.
#include "workspace/article_library.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/notice_box.h"
#include "library/title_dlg.h"
#include "workspace/caret_note.h"
#include "workspace/find_tree_item.h"

namespace tovrin {

CArticleLibrary::CArticleLibrary(QTreeWidget* tree, QTextEdit* textBox, QWidget* owner)
    : place(textBox, positions), tree_(tree), textBox_(textBox), owner_(owner), caretNote_(new CCaretNote(textBox)) {}

CArticleLibrary::~CArticleLibrary() { place.Save(); }

void CArticleLibrary::Open(const std::string& path) {
  tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("用户资料")}));
  if (!store.SetPath(path)) store.CreateTable();
  positions.SetPath(store.path());
}

bool CArticleLibrary::FillArticleTree() {
  std::vector<std::string> titles;
  const bool read = store.GetTitles(titles);
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(titles.size()));
  for (const std::string& title : titles)
    items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(title)}));
  root->addChildren(items);
  return read;
}

// The store has left an unreadable file exactly as it was.
void CArticleLibrary::FillArticleTreeAtStart() {
  if (FillArticleTree()) return;
  auto* box = new QMessageBox(
      QMessageBox::Warning, QStringLiteral("提示"),
      QStringLiteral("无法打开或创建文章库：\n%1\n它可能不是有效的数据库、正被另一个程序使用，"
                     "或所在文件夹不可写。该文件未作任何改动。")
          .arg(QString::fromStdString(store.path())),
      QMessageBox::Ok, owner_);
  box->setObjectName(QStringLiteral("libraryUnreadable"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

QTreeWidgetItem* CArticleLibrary::SelectedItem() const {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

// What the user tried, then the store's own reason.
void CArticleLibrary::ShowStoreFailure(const QString& what) {
  ShowNotice(owner_, what + QStringLiteral("\n") + QString::fromStdString(store.lastError()));
}

void CArticleLibrary::OpenSelected() {
  QTreeWidgetItem* selected = SelectedItem();
  if (!selected) return;
  const QString title = selected->text(0);
  std::string text;
  const bool loaded = store.LoadArticle(title.toStdString(), text);
  // While reading, the voice goes on with the text it was given; the
  // highlighter colours nothing in a replaced text.
  lineBreak_ = LineBreakOf(text);
  place.Leaving();
  // Plain text: nothing of the format at the caret carries over.
  textBox_->setCurrentCharFormat(QTextCharFormat());
  textBox_->setPlainText(QString::fromStdString(text));
  if (!loaded) {
    ShowStoreFailure(QStringLiteral("无法打开文章“%1”。").arg(title));
    return;
  }
  // The caret goes where the article was last read, and says so.
  if (place.Opened(title.toStdString()) && place.position() > 0)
    caretNote_->ShowBesideCaret(QStringLiteral("上次读到这里"));
}

void CArticleLibrary::SaveText() {
  QTreeWidgetItem* selected = SelectedItem();
  CTitleDlg dialog(owner_);
  dialog.titleText = selected ? selected->text(0).toStdString() : std::string();
  if (dialog.exec() != QDialog::Accepted) return;
  const QString title = QString::fromStdString(dialog.titleText);
  const std::string content = ArticleText(textBox_->document()->toRawText().toStdU16String(), lineBreak_);
  if (!store.SaveArticle(content, dialog.titleText)) {
    ShowStoreFailure(QStringLiteral("无法保存文章“%1”。").arg(title));
    return;
  }
  place.Saved(dialog.titleText);
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  {
    const QSignalBlocker quiet(tree_);  // the saved article is loaded once, below
    delete FindTreeItem(root->child(0), title);
  }
  auto* item = new QTreeWidgetItem(QStringList{title});
  root->addChild(item);
  root->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->setFocus();
}

void CArticleLibrary::DeleteSelected() {
  QTreeWidgetItem* selected = SelectedItem();
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (selected == root) {
    ShowNotice(owner_, QStringLiteral("此项不能被删除"));
    return;
  }
  if (!selected) {
    ShowNotice(owner_, QStringLiteral("请选择要删除的文章"));
    return;
  }
  if (!AskYesNo(owner_, QStringLiteral("您确定要删除吗？"))) return;
  const QString title = selected->text(0);
  if (!store.DeleteArticle(title.toStdString())) {
    ShowStoreFailure(QStringLiteral("无法删除文章“%1”。").arg(title));
    return;
  }
  place.Deleted(title.toStdString());
  delete selected;
  // As a tree view does, the item that takes the deleted one's place is
  // selected, and so shown.
  if (QTreeWidgetItem* next = tree_->currentItem()) tree_->setCurrentItem(next);
  tree_->setFocus();
}

}  // namespace tovrin
