#pragma once
// Finds a library item by its text.

#include <QString>

class QTreeWidgetItem;

namespace tovrin {

// Walks the siblings from `first` on, searching each item's children before
// its next sibling; the first item whose text equals `title` exactly, case
// included, or null.
QTreeWidgetItem* FindTreeItem(QTreeWidgetItem* first, const QString& title);

}  // namespace tovrin
