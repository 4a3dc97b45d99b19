/*
 * Ties the tree's items, which a save destroys, to picks, which survive it. PutLast notes the
 * selection as a pick, replaces the title's item, then turns the pick back into an item through
 * ItemOf and selects that. The root is looked up afresh as top-level item 0 each time, so it must
 * exist before PutLast is called.
 */
#include "workspace/library_tree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "workspace/find_tree_item.h"

namespace tovrin {

QTreeWidgetItem* CLibraryTree::root() const { return tree_->topLevelItem(0); }

QTreeWidgetItem* CLibraryTree::Selected() const {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

TreePick CLibraryTree::PickOf(const QTreeWidgetItem* item) const {
  if (!item) return {};
  if (item == root()) return {TreePick::Root, {}};
  return {TreePick::Article, item->text(0)};
}

QTreeWidgetItem* CLibraryTree::ItemOf(const TreePick& pick) const {
  switch (pick.kind) {
    case TreePick::Root: return root();
    case TreePick::Article: return root() ? FindTreeItem(root()->child(0), pick.title) : nullptr;
    case TreePick::None: break;
  }
  return nullptr;
}

void CLibraryTree::SelectQuietly(QTreeWidgetItem* item) {
  const QSignalBlocker quiet(tree_);
  if (item) {
    tree_->setCurrentItem(item);
  } else {
    tree_->clearSelection();
    tree_->setCurrentItem(nullptr);
  }
}

QTreeWidgetItem* CLibraryTree::PutLast(const QString& title) {
  // Noted before the delete, since the selected item may be the one that goes. With "A" selected,
  // saving "A" again leaves {Article, "A"}, which finds the new item.
  const TreePick selected = PickOf(Selected());
  {
    const QSignalBlocker quiet(tree_);
    delete FindTreeItem(root()->child(0), title);
    root()->addChild(new QTreeWidgetItem(QStringList{title}));
  }
  SelectQuietly(ItemOf(selected));
  return root()->child(root()->childCount() - 1);
}

}  // namespace tovrin
