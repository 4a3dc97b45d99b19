#include <QTreeWidget>

#include "workspace/machine_read_dlg.h"

namespace tovrin {

// Every stored title under the root, in the store's order; the root stays
// collapsed. A failed read leaves what was read before the failure.
void CMachineReadDlg::FillArticleTree() {
  std::vector<std::string> titles;
  store.GetTitles(titles);
  QTreeWidgetItem* root = articleTree->topLevelItem(0);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(titles.size()));
  for (const std::string& title : titles)
    items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(title)}));
  root->addChildren(items);
}

}  // namespace tovrin
