/*
 * Builds the workspace's widgets and shortcuts with their fixed settings; the Qt parent passed in
 * owns each result and deletes it, so callers hold plain pointers.
 */
#include "workspace/workspace_controls.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QShortcut>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/xp_button.h"

namespace tovrin {

QTextEdit* CreateTextBox(QWidget* parent) {
  auto* box = new QTextEdit(parent);
  box->setObjectName(QStringLiteral("1000"));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setLineWrapMode(QTextEdit::WidgetWidth);
  // Tab moves the focus on instead of typing a tab character.
  box->setTabChangesFocus(true);
  // The workspace's own menu is the text box's only context menu.
  box->setContextMenuPolicy(Qt::NoContextMenu);
  return box;
}

QTreeWidget* CreateArticleTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QStringLiteral("1020"));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The column grows to its widest entry and is not stretched to fill, so a long title brings up
  // the horizontal scroll bar.
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree->header()->setStretchLastSection(false);
  tree->setContextMenuPolicy(Qt::NoContextMenu);
  return tree;
}

// caption is read as UTF-8; id 1024 gives the name "1024" for findChild.
CXPButton* CreateButton(QWidget* parent, int id, const char* caption) {
  auto* button = new CXPButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::number(id));
  return button;
}

QCheckBox* CreateCheckButton(QWidget* parent, int id, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::number(id));
  return box;
}

// context sets where the keys work, such as only while owner has the focus.
QShortcut* CreateShortcut(QWidget* owner, const QKeySequence& keys, Qt::ShortcutContext context) {
  auto* shortcut = new QShortcut(keys, owner);
  shortcut->setContext(context);
  return shortcut;
}

}  // namespace tovrin
