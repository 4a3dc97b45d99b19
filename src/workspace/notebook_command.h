#pragma once
// The vocabulary notebook (生词本) in the workspace: its store in the
// article database, its window ("生词本" and Ctrl+B), the words the card
// adds, the jump from a sentence to its place in its article, and the
// export for Anki.
//
// Its narrow view: the text box (where a jump selects the sentence), how to
// open an article by its title (set by the workspace; false when it stays
// closed, e.g. the user kept unsaved edits), the exporter, and the window
// that owns its own, and how a word or sentence is said (set by the
// workspace; false when it cannot be said now).

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "library/vocabulary_store.h"
#include "vocabulary/anki_exporter.h"
#include "vocabulary/notebook_window.h"

class QTextEdit;
class QWidget;

namespace tovrin {

class CNotebookCommand : public QObject {
  Q_OBJECT
 public:
  CNotebookCommand(QTextEdit* textBox, CAnkiExporter& exporter, QWidget* owner);

  void Open(const std::string& databasePath) { store.SetPath(databasePath); }
  void SetOpenArticle(std::function<bool(const QString& title)> open) { openArticle_ = std::move(open); }
  void SetSay(std::function<bool(const QString& text)> say) { say_ = std::move(say); }

  // Shows the window (made at the first use), its list read anew.
  void ShowWindow();
  bool AddWord(const VocabularyAddition& addition, std::string* reason);
  // Opens the sentence's article unless the box shows it, then selects the
  // sentence: at its position when it still stands there, else where the
  // text holds it first. False when the article stayed closed (the user
  // kept unsaved edits, or it is gone) or the sentence is no longer in it,
  // which a message then says.
  bool JumpTo(const QString& title, int position, const QString& sentence);

  CNotebookWindow* window() const { return window_; }
  CVocabularyStore store;

 private:
  QTextEdit* textBox_;
  CAnkiExporter& exporter_;
  QWidget* owner_;
  QPointer<CNotebookWindow> window_;
  std::function<bool(const QString&)> openArticle_;
  std::function<bool(const QString&)> say_;
};

}  // namespace tovrin
