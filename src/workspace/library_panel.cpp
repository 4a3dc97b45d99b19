// The article library beside the text box: open the selected article, save
// the text box under a title, delete the selected article. The tree changes
// only when the store has done what it shows.
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/notice_box.h"
#include "library/title_dlg.h"
#include "workspace/caret_note.h"
#include "workspace/find_tree_item.h"
#include "workspace/machine_read_dlg.h"

namespace tovrin {

QTreeWidgetItem* CMachineReadDlg::SelectedTreeItem() const {
  const QList<QTreeWidgetItem*> selected = articleTree->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

// What the user tried, then the store's own reason.
void CMachineReadDlg::ShowStoreFailure(const QString& what) {
  ShowNotice(this, what + QStringLiteral("\n") + QString::fromStdString(store.lastError()));
}

void CMachineReadDlg::OnArticleSelChanged() {
  QTreeWidgetItem* selected = SelectedTreeItem();
  if (!selected) return;
  const QString title = selected->text(0);
  std::string text;
  const bool loaded = store.LoadArticle(title.toStdString(), text);
  // While reading, the voice goes on with the text it was given; the
  // highlighter colours nothing in a replaced text.
  articleLineBreak_ = LineBreakOf(text);
  place.Leaving();
  // Plain text: nothing of the format at the caret carries over.
  textBox->setCurrentCharFormat(QTextCharFormat());
  textBox->setPlainText(QString::fromStdString(text));
  if (!loaded) {
    ShowStoreFailure(QStringLiteral("无法打开文章“%1”。").arg(title));
    return;
  }
  // The caret goes where the article was last read, and says so.
  if (place.Opened(title.toStdString()) && place.position() > 0)
    caretNote->ShowBesideCaret(QStringLiteral("上次读到这里"));
}

void CMachineReadDlg::OnSaveArticle() {
  QTreeWidgetItem* selected = SelectedTreeItem();
  CTitleDlg dialog(this);
  dialog.titleText = selected ? selected->text(0).toStdString() : std::string();
  if (dialog.exec() != QDialog::Accepted) return;
  const QString title = QString::fromStdString(dialog.titleText);
  const std::string content =
      ArticleText(textBox->document()->toRawText().toStdU16String(), articleLineBreak_);
  if (!store.SaveArticle(content, dialog.titleText)) {
    ShowStoreFailure(QStringLiteral("无法保存文章“%1”。").arg(title));
    return;
  }
  place.Saved(dialog.titleText);
  QTreeWidgetItem* root = articleTree->topLevelItem(0);
  {
    const QSignalBlocker quiet(articleTree);  // the saved article is loaded once, below
    delete FindTreeItem(root->child(0), title);
  }
  auto* item = new QTreeWidgetItem(QStringList{title});
  root->addChild(item);
  root->setExpanded(true);
  articleTree->setCurrentItem(item);
  articleTree->setFocus();
}

void CMachineReadDlg::OnDeleteArticle() {
  QTreeWidgetItem* selected = SelectedTreeItem();
  QTreeWidgetItem* root = articleTree->topLevelItem(0);
  if (selected == root) {
    ShowNotice(this, QStringLiteral("此项不能被删除"));
    return;
  }
  if (!selected) {
    ShowNotice(this, QStringLiteral("请选择要删除的文章"));
    return;
  }
  if (!AskYesNo(this, QStringLiteral("您确定要删除吗？"))) return;
  const QString title = selected->text(0);
  if (!store.DeleteArticle(title.toStdString())) {
    ShowStoreFailure(QStringLiteral("无法删除文章“%1”。").arg(title));
    return;
  }
  place.Deleted(title.toStdString());
  delete selected;
  // As a tree view does, the item that takes the deleted one's place is
  // selected, and so shown.
  if (QTreeWidgetItem* next = articleTree->currentItem()) articleTree->setCurrentItem(next);
  articleTree->setFocus();
}

}  // namespace tovrin
