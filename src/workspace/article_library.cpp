// CArticleLibrary: the tree, the store and the place of the article open.
#include "workspace/article_library.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <utility>

#include "controls/notice_box.h"
#include "library/title_dlg.h"
#include "workspace/caret_note.h"

namespace tovrin {

CArticleLibrary::CArticleLibrary(QTreeWidget* tree, QTextEdit* textBox, QWidget* owner)
    : place(textBox, positions), tree_(tree), textBox_(textBox), owner_(owner), caretNote_(new CCaretNote(textBox)) {}

CArticleLibrary::~CArticleLibrary() { place.Save(); }

void CArticleLibrary::Open(const std::string& path) {
  tree_.widget()->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("用户资料")}));
  if (!store.SetPath(path)) store.CreateTable();
  positions.SetPath(store.path());
}

bool CArticleLibrary::FillArticleTree() {
  std::vector<std::string> titles;
  const bool read = store.GetTitles(titles);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(titles.size()));
  for (const std::string& title : titles)
    items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(title)}));
  tree_.root()->addChildren(items);
  return read;
}

// The store has left an unreadable file exactly as it was.
void CArticleLibrary::FillArticleTreeAtStart() {
  if (!FillArticleTree()) {
    OpenNotice(owner_,
               QStringLiteral("无法打开或创建文章库：\n%1\n它可能不是有效的数据库、正被另一个程序使用，"
                              "或所在文件夹不可写。该文件未作任何改动。")
                   .arg(QString::fromStdString(store.path())),
               QMessageBox::Warning, QStringLiteral("libraryUnreadable"));
    return;
  }
  if (openAtStart_) {
    if (QTreeWidgetItem* item = tree_.ItemOf({TreePick::Article, *std::exchange(openAtStart_, std::nullopt)})) {
      tree_.root()->setExpanded(true);
      tree_.widget()->setCurrentItem(item);  // opened as if the user had chosen it
    }
  } else if (QTreeWidgetItem* item = tree_.ItemOf(shown_)) {
    tree_.root()->setExpanded(true);
    tree_.SelectQuietly(item);
  }
}

void CArticleLibrary::OpenAtStart(const QString& title) { openAtStart_ = title; }

void CArticleLibrary::AdoptRestored(const std::optional<QString>& title) {
  shown_ = title ? TreePick{TreePick::Article, *title} : TreePick{};
  std::string stored;
  if (title && store.LoadArticle(title->toStdString(), stored)) lineBreak_ = LineBreakOf(stored);
}

void CArticleLibrary::ReselectShown() { tree_.SelectQuietly(tree_.ItemOf(shown_)); }

// What the user tried, then the store's own reason.
void CArticleLibrary::ShowStoreFailure(const QString& what) {
  ShowNotice(owner_, what + QStringLiteral("\n\n详细信息：") + QString::fromStdString(store.lastError()));
}

void CArticleLibrary::OpenSelected() {
  if (!tree_.Selected()) return;
  if (!MayReplaceText()) return ReselectShown();
  // Saving the edits may have made the item anew.
  QTreeWidgetItem* selected = tree_.Selected();
  if (!selected) return;
  const TreePick pick = tree_.PickOf(selected);
  const QString title = selected->text(0);
  std::string text;
  if (!store.LoadArticle(title.toStdString(), text)) {
    ReselectShown();  // the box keeps the text it has
    ShowStoreFailure(QStringLiteral("无法打开文章“%1”。").arg(title));
    return;
  }
  // While reading, the voice goes on with the text it was given; the
  // highlighter colours nothing in a replaced text.
  lineBreak_ = LineBreakOf(text);
  documentTitle_.clear();
  place.Leaving();
  // Plain text: nothing of the format at the caret carries over.
  textBox_->setCurrentCharFormat(QTextCharFormat());
  textBox_->setPlainText(QString::fromStdString(text));
  shown_ = pick;
  emit opened(pick.kind == TreePick::Article ? std::optional<QString>(title) : std::nullopt);
  // The caret goes where the article was last read, and says so.
  if (place.Opened(title.toStdString()) && place.position() > 0)
    caretNote_->ShowBesideCaret(QStringLiteral("上次读到这里"));
}

bool CArticleLibrary::OpenTitle(const QString& title) {
  if (shownTitle() == title) return true;
  QTreeWidgetItem* item = tree_.ItemOf({TreePick::Article, title});
  if (!item) {
    ShowNotice(owner_, QStringLiteral("文章“%1”已不在文章库中。").arg(title));
    return false;
  }
  tree_.root()->setExpanded(true);
  tree_.SelectQuietly(item);
  OpenSelected();
  return shownTitle() == title;
}

std::optional<QString> CArticleLibrary::shownTitle() const {
  return shown_.kind == TreePick::Article ? std::optional<QString>(shown_.title) : std::nullopt;
}

void CArticleLibrary::SaveText() {
  QTreeWidgetItem* selected = tree_.Selected();
  AskTitleAndSave(selected ? selected->text(0) : documentTitle_, true);
}

bool CArticleLibrary::SaveEdits(const std::optional<QString>& title) {
  return title ? SaveUnder(*title, false) : AskTitleAndSave(documentTitle_, false);
}

void CArticleLibrary::AdoptDocument(const QString& proposedTitle) {
  shown_ = {};
  tree_.SelectQuietly(nullptr);
  lineBreak_ = LineBreak::Lf;
  documentTitle_ = proposedTitle;
}

bool CArticleLibrary::AskTitleAndSave(const QString& proposed, bool selectSaved) {
  CTitleDlg dialog(owner_);
  dialog.titleText = proposed.toStdString();
  if (dialog.exec() != QDialog::Accepted) return false;
  return SaveUnder(QString::fromStdString(dialog.titleText), selectSaved);
}

// The box keeps its text, caret and marks: it holds what was stored.
bool CArticleLibrary::SaveUnder(const QString& title, bool selectSaved) {
  const std::string content = ArticleText(textBox_->document()->toRawText().toStdU16String(), lineBreak_);
  if (!store.SaveArticle(content, title.toStdString())) {
    ShowStoreFailure(QStringLiteral("无法保存文章“%1”。").arg(title));
    return false;
  }
  place.Saved(title.toStdString());
  documentTitle_.clear();
  QTreeWidgetItem* item = tree_.PutLast(title);
  tree_.root()->setExpanded(true);
  shown_ = {TreePick::Article, title};
  if (selectSaved) {
    tree_.SelectQuietly(item);
    tree_.widget()->setFocus();
  }
  emit saved(title);
  return true;
}

void CArticleLibrary::DeleteSelected() {
  QTreeWidgetItem* selected = tree_.Selected();
  if (selected && selected == tree_.root()) {
    ShowNotice(owner_, QStringLiteral("此项不能被删除"));
    return;
  }
  if (!selected) {
    ShowNotice(owner_, QStringLiteral("请选择要删除的文章"));
    return;
  }
  // The box's edits first: the next article takes their place.
  if (!MayReplaceText()) return;
  selected = tree_.Selected();  // saving them made the item anew
  if (!selected || !AskYesNo(owner_, QStringLiteral("您确定要删除吗？"))) return;
  const QString title = selected->text(0);
  if (!store.DeleteArticle(title.toStdString())) {
    ShowStoreFailure(QStringLiteral("无法删除文章“%1”。").arg(title));
    return;
  }
  place.Deleted(title.toStdString());
  if (shown_.kind == TreePick::Article && shown_.title == title) shown_ = {};
  emit deleted(title);
  delete selected;
  // As a tree view does, the item that takes the deleted one's place is
  // selected, and so shown.
  QTreeWidget* tree = tree_.widget();
  if (QTreeWidgetItem* next = tree->currentItem()) tree->setCurrentItem(next);
  tree->setFocus();
}

}  // namespace tovrin
