#pragma once
// The pronunciation dictionary (发音词典) of the workspace: its rules are
// read from the article database when the library opens and handed to the
// engine, which reads and renders everything through them; the dialog
// "发音词典" edits them, and each change is stored and handed on at once,
// so it applies from the next reading or saved file. "纠正发音…" of menu 131
// opens the dialog with the word at the caret filled in.
//
// Its narrow view of the workspace: the engine, the text box (for the word
// at the caret) and the reading state ("试听" waits while the voice reads).

#include <QObject>

#include <string>
#include <vector>

#include "library/lexicon_store.h"

class QTextEdit;
class QWidget;

namespace tovrin {

class CReadingState;
class CText2Speech;

class CPronunciationDictionary : public QObject {
  Q_OBJECT
 public:
  CPronunciationDictionary(CText2Speech& speech, QTextEdit* textBox, const CReadingState& state);

  // The database file of the article store. A dictionary that cannot be
  // read leaves the engine without rules; the dialog says why.
  void Open(const std::string& database);
  // The dialog, over `parent`, with `word` in its word field.
  void ShowDialog(const QString& word, QWidget* parent);
  // "纠正发音…": the dialog with the word at the caret.
  void CorrectWordAtCaret(QWidget* parent);

  const std::vector<LexiconRule>& rules() const { return rules_; }

 private:
  bool Keep(const std::vector<LexiconRule>& rules, std::string* error);
  void HandToEngine();

  CText2Speech& speech_;
  QTextEdit* textBox_;
  const CReadingState& state_;
  CLexiconStore store_;
  std::vector<LexiconRule> rules_;
  std::string loadError_;
};

}  // namespace tovrin
