#pragma once
// The word card in the workspace: a double-click on a word in the text box,
// "查词" in its menu or Ctrl+D looks the word up (the selection's, else the
// one at the caret) off the UI thread and shows its card beside it.
// "加入生词本" on the card adds the word with the whole sentence around it,
// the article's title and the sentence's position. Nothing here stops or
// moves the reading: the card only reads the text box.
//
// Its narrow view: the text box, the title of the article it shows, and
// where a word goes when it is added, and how the word is said (all set by
// the workspace).

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "library/vocabulary_store.h"
#include "vocabulary/card_lookup.h"

class QEvent;
class QTextEdit;

namespace tovrin {

class CWordCardPopup;

class CWordCardCommand : public QObject {
  Q_OBJECT
 public:
  CWordCardCommand(QTextEdit* textBox, dictionary::LookupOptions options = {});
  ~CWordCardCommand() override;

  void SetTitle(std::function<std::optional<QString>()> title) { title_ = std::move(title); }
  // True once stored; else the reason.
  using AddWord = std::function<bool(const VocabularyAddition&, std::string* reason)>;
  void SetAddWord(AddWord add) { add_ = std::move(add); }
  // False when it could not be said now; the card then says why.
  void SetSay(std::function<bool(const QString& word)> say) { say_ = std::move(say); }

  // Ctrl+D and "查词": the selection's word, else the word at the caret.
  void LookUpAtCaret();
  // A double-click in the text box looks up the word it selected; call it
  // for every event from the workspace's filter.
  void NoteDoubleClick(QObject* watched, QEvent* event);
  // "加入生词本" for the word on the card.
  void AddShownWord();

  CWordCardPopup* popup() const { return popup_; }

 private:
  void OnFound(quint64 request, const dictionary::WordCard& card);

  QTextEdit* textBox_;
  CCardLookup lookup_;
  CWordCardPopup* popup_;  // a pop-up child of the text box
  std::function<std::optional<QString>()> title_;
  AddWord add_;
  std::function<bool(const QString&)> say_;
  // The word asked for: its range in the text box at the request.
  uint64_t request_ = 0;
  int start_ = 0, end_ = 0;
  // The word on the card, where it was picked.
  int shownStart_ = 0;
};

}  // namespace tovrin
