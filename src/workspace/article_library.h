#pragma once
// The article library beside the text box: the tree of stored titles under
// "用户资料", the article store, where each article was last read, and the
// note "上次读到这里" at the caret when an article opens there. It opens the
// selected article, saves the text box under a title, deletes the selected
// article; the tree changes only when the store has done what it shows.
// Failures are told in message boxes owned by the workspace.
//
// Its narrow view of the workspace: the tree, the text box it fills and
// saves, and the window that owns its dialogs.

#include <QObject>

#include <string>

#include "library/article_store.h"
#include "library/reading_position_store.h"
#include "text/article_text.h"
#include "workspace/article_place.h"

class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovrin {

class CCaretNote;

class CArticleLibrary : public QObject {
  Q_OBJECT
 public:
  CArticleLibrary(QTreeWidget* tree, QTextEdit* textBox, QWidget* owner);
  // The position of the article open is written.
  ~CArticleLibrary() override;

  // The tree's root, and the database at path opened or created.
  void Open(const std::string& path);
  // Every stored title under the root, in the store's order; the root stays
  // collapsed. False when the library could not be read (the tree keeps
  // what was read).
  bool FillArticleTree();
  // FillArticleTree at start: a library that cannot be read is said so once,
  // without blocking the window.
  void FillArticleTreeAtStart();

  void OpenSelected();
  void SaveText();
  void DeleteSelected();

  // The sentence being read starts at this text-box position.
  void NoteReadAt(int position) { place.Read(position); }
  // Writes the position of the article open when it changed.
  void SavePlace() { place.Save(); }

  CArticleStore store;
  // Where each saved article was last read, beside the articles.
  CReadingPositionStore positions;
  CArticlePlace place;

 private:
  QTreeWidgetItem* SelectedItem() const;
  void ShowStoreFailure(const QString& what);

  QTreeWidget* tree_;
  QTextEdit* textBox_;
  QWidget* owner_;
  CCaretNote* caretNote_;  // a child of the text box
  // The line breaks of the article last opened, given back when saving.
  LineBreak lineBreak_ = LineBreak::Lf;
};

}  // namespace tovrin
