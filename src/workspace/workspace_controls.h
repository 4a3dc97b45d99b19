#pragma once
// The workspace's controls as its template makes them: each carries its
// numeric id as its objectName; the text box and the tree bring no context
// menu of their own.

#include <QKeySequence>

class CXPButton;
class QCheckBox;
class QShortcut;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace tovrin {

QTextEdit* CreateTextBox(QWidget* parent);      // 1000
QTreeWidget* CreateArticleTree(QWidget* parent);  // 1020
CXPButton* CreateButton(QWidget* parent, int id, const char* caption);
QCheckBox* CreateCheckButton(QWidget* parent, int id, const char* caption);
QShortcut* CreateShortcut(QWidget* owner, const QKeySequence& keys, Qt::ShortcutContext context);

}  // namespace tovrin
