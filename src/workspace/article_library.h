#pragma once
// The article library beside the text box: the tree of stored titles under
// "用户资料", the article store, where each article was last read, and the
// note "上次读到这里" at the caret when an article opens there. It opens the
// selected article, saves the text box under a title, deletes the selected
// article; the tree changes only when the store has done what it shows.
// Failures are told in message boxes owned by the workspace.
//
// Before the text box's text is replaced (another article opened, the open
// one deleted) it asks whether the text may go; when it may not, or the
// article cannot be read, the box and the tree's selection stay as they
// were. It says what the box holds (opened, saved, deleted) for the edit
// guard. When the box takes an opened document's text, no article is
// selected and "保存" proposes the document's title.
//
// Its narrow view of the workspace: the tree, the text box it fills and
// saves, the question before the text goes (set by the workspace), and the
// window that owns its dialogs.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "library/article_store.h"
#include "library/reading_position_store.h"
#include "text/article_text.h"
#include "workspace/article_place.h"
#include "workspace/library_tree.h"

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

  // Asked before the box's text is replaced; false keeps it. Unset: it may go.
  void SetMayReplaceText(std::function<bool()> mayReplace) { mayReplace_ = std::move(mayReplace); }

  // The tree's root, and the database at path opened or created.
  void Open(const std::string& path);
  // Every stored title under the root, in the store's order; the root stays
  // collapsed. False when the library could not be read (the tree keeps
  // what was read).
  bool FillArticleTree();
  // FillArticleTree at start: a library that cannot be read is said so once,
  // without blocking the window; then the article the last run left open
  // is shown selected.
  void FillArticleTreeAtStart();
  // At start, before the tree is filled: the article to open again, or the
  // article (nothing: none) whose edited text the box holds already.
  void OpenAtStart(const QString& title);
  void AdoptRestored(const std::optional<QString>& title);

  void OpenSelected();
  // Opens the stored article of that title as choosing it in the tree
  // would, unless the box shows it already. True when the box shows it;
  // a title the library no longer holds is said so.
  bool OpenTitle(const QString& title);
  // The title of the stored article the box shows; nothing for other text.
  std::optional<QString> shownTitle() const;
  // "保存": asks for the title (the selected one proposed) and stores the box.
  void SaveText();
  // The edit guard's 是: stores the box under the title (nothing: asks for
  // one, proposing none), the tree's selection left where it is. True once
  // stored.
  bool SaveEdits(const std::optional<QString>& title);
  void DeleteSelected();

  // A document's text is about to take the box: where the article open was
  // read goes to the store.
  void LeaveForDocument() { place.Leaving(); }
  // The box holds a document's text: no article is selected, and "保存" (or
  // the guard's 是) proposes the document's title.
  void AdoptDocument(const QString& proposedTitle);

  // The sentence being read starts at this text-box position.
  void NoteReadAt(int position) { place.Read(position); }
  // Writes the position of the article open when it changed.
  void SavePlace() { place.Save(); }

  CArticleStore store;
  // Where each saved article was last read, beside the articles.
  CReadingPositionStore positions;
  CArticlePlace place;

 signals:
  // The box holds that article as stored now; nothing: the root's text,
  // which is no article's.
  void opened(const std::optional<QString>& title);
  void saved(const QString& title);
  void deleted(const QString& title);

 private:
  bool MayReplaceText() { return !mayReplace_ || mayReplace_(); }
  // The selection back on what the box shows.
  void ReselectShown();
  // Asks for a title, proposing `proposed`; then SaveUnder.
  bool AskTitleAndSave(const QString& proposed, bool selectSaved);
  bool SaveUnder(const QString& title, bool selectSaved);
  void ShowStoreFailure(const QString& what);

  CLibraryTree tree_;
  QTextEdit* textBox_;
  QWidget* owner_;
  CCaretNote* caretNote_;  // a child of the text box
  std::function<bool()> mayReplace_;
  // What the box shows: the item whose text it was given.
  TreePick shown_;
  // The article to open once the tree is filled.
  std::optional<QString> openAtStart_;
  // The line breaks of the article last opened, given back when saving.
  LineBreak lineBreak_ = LineBreak::Lf;
  // The title "保存" proposes while the box holds an opened document's text.
  QString documentTitle_;
};

}  // namespace tovrin
