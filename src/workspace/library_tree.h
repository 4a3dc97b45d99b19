#pragma once
// The article library's tree: the root "用户资料" with one item per title
// under it. A pick (what the selection is on) outlives its item, since an
// article's item is made anew when it is saved: it names the article by its
// title. Changes made here are quiet: the tree's signals are blocked, so
// nothing is opened by them.

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace tovrin {

struct TreePick {
  enum Kind { None, Root, Article } kind = None;
  QString title;  // of the article
};

class CLibraryTree {
 public:
  explicit CLibraryTree(QTreeWidget* tree) : tree_(tree) {}

  QTreeWidget* widget() const { return tree_; }
  QTreeWidgetItem* root() const;
  QTreeWidgetItem* Selected() const;
  TreePick PickOf(const QTreeWidgetItem* item) const;
  // Null when the pick names nothing, or an article that has no item.
  QTreeWidgetItem* ItemOf(const TreePick& pick) const;
  // Makes the item current and selected; null clears the selection.
  void SelectQuietly(QTreeWidgetItem* item);
  // The title's one item, made anew as the root's last child; the selection
  // stays on what it was on.
  QTreeWidgetItem* PutLast(const QString& title);

 private:
  QTreeWidget* tree_;
};

}  // namespace tovrin
