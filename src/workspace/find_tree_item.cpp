#include "workspace/find_tree_item.h"

#include <QTreeWidget>

namespace tovrin {
namespace {

// The sibling chain of an item, walked by index so a long library is
// searched in one pass.
class Siblings {
 public:
  explicit Siblings(QTreeWidgetItem* first)
      : first_(first), parent_(first->parent()), tree_(first->treeWidget()) {
    if (parent_)
      start_ = parent_->indexOfChild(first);
    else if (tree_)
      start_ = tree_->indexOfTopLevelItem(first);
  }
  // The n-th item from `first` on, or null past the last.
  QTreeWidgetItem* At(int n) const {
    if (parent_) return parent_->child(start_ + n);
    if (tree_) return tree_->topLevelItem(start_ + n);
    return n == 0 ? first_ : nullptr;  // an item of no tree has no siblings
  }

 private:
  QTreeWidgetItem* first_;
  QTreeWidgetItem* parent_;
  QTreeWidget* tree_;
  int start_ = 0;
};

}  // namespace

QTreeWidgetItem* FindTreeItem(QTreeWidgetItem* first, const QString& title) {
  if (first == nullptr) return nullptr;
  const Siblings siblings(first);
  for (int n = 0; QTreeWidgetItem* item = siblings.At(n); ++n) {
    if (item->text(0) == title) return item;
    if (item->childCount() > 0)
      if (QTreeWidgetItem* found = FindTreeItem(item->child(0), title)) return found;
  }
  return nullptr;
}

}  // namespace tovrin
