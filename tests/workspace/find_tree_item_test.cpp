/*
 * Checks a search for a tree item by its exact text, which starts at a given item and covers it,
 * its descendants and its later siblings, but nothing before it. The fixture builds one small tree
 * in which a title occurs at two depths. A table of start items and titles then runs against it,
 * and the found pointers are compared instead of the texts, so the right one of two equal titles
 * is required.
 */
#include "workspace/find_tree_item.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <ostream>

namespace tovrin {
namespace {

// 用户资料
//   Lesson, lesson, Folder (Inner, Lesson 2), Lesson 2
class FindTreeItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("用户资料")});
    // The order matters: the items are addressed by index, and child(2) has to be the folder that
    // gets children below.
    for (const char* title : {"Lesson", "lesson", "Folder", "Lesson 2"})
      new QTreeWidgetItem(root, QStringList{QString::fromUtf8(title)});
    for (const char* title : {"Inner", "Lesson 2"})
      new QTreeWidgetItem(root->child(2), QStringList{QString::fromUtf8(title)});
  }
  QTreeWidget tree;
  QTreeWidgetItem* root = nullptr;
};

TEST_F(FindTreeItemTest, FindsByExactText) {
  struct Case {
    const char* name;
    QTreeWidgetItem* first;
    QString title;
    QTreeWidgetItem* expected;
  };
  QTreeWidgetItem* folder = root->child(2);
  const Case cases[] = {
      {"first_child", root->child(0), "Lesson", root->child(0)},
      {"case_counts", root->child(0), "lesson", root->child(1)},
      {"children_before_the_next_sibling", root->child(0), "Lesson 2", folder->child(1)},
      {"from_a_later_sibling", root->child(3), "Lesson 2", root->child(3)},
      {"earlier_siblings_not_searched", root->child(1), "Lesson", nullptr},
      {"root_not_among_its_children", root->child(0), QStringLiteral("用户资料"), nullptr},
      {"blanks_count", root->child(0), " Lesson", nullptr},
      {"no_match", root->child(0), "Missing", nullptr},
      {"from_the_root", root, QStringLiteral("Inner"), folder->child(0)},
      {"no_first_item", nullptr, "Lesson", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindTreeItem(c.first, c.title), c.expected) << c.name;
}

}  // namespace
}  // namespace tovrin
