#include <QMessageBox>
#include <QTreeWidget>

#include "core/program_folder.h"

#include "workspace/machine_read_dlg.h"

namespace tovrin {

// Every stored title under the root, in the store's order; the root stays
// collapsed. A failed read leaves what was read before the failure.
bool CMachineReadDlg::FillArticleTree() {
  std::vector<std::string> titles;
  const bool read = store.GetTitles(titles);
  QTreeWidgetItem* root = articleTree->topLevelItem(0);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(titles.size()));
  for (const std::string& title : titles)
    items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(title)}));
  root->addChildren(items);
  return read;
}

// A library that cannot be read is said so once, at start, without blocking
// the window; the store has left the file exactly as it was.
void CMachineReadDlg::FillTreeAtStart() {
  if (FillArticleTree()) return;
  auto* box = new QMessageBox(
      QMessageBox::Warning, QStringLiteral("提示"),
      QStringLiteral("无法打开或创建文章库：\n%1\n它可能不是有效的数据库、正被另一个程序使用，"
                     "或所在文件夹不可写。该文件未作任何改动。")
          .arg(QString::fromStdString(store.path())),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("libraryUnreadable"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace tovrin
