// CPronunciationDictionary: the stored rules, the engine's and the dialog's.
#include "workspace/pronunciation_dictionary.h"

#include <QTextEdit>

#include "controls/notice_box.h"
#include "speech/lexicon_dlg.h"
#include "speech/text2speech.h"
#include "text/word_at_caret.h"
#include "workspace/reading_state.h"

namespace tovrin {

CPronunciationDictionary::CPronunciationDictionary(CText2Speech& speech, QTextEdit* textBox,
                                                   const CReadingState& state)
    : speech_(speech), textBox_(textBox), state_(state) {}

void CPronunciationDictionary::Open(const std::string& database) {
  store_.SetPath(database);
  rules_.clear();
  loadError_.clear();
  if (!store_.LoadRules(rules_)) {
    // A failed load may have left some rules behind; none of them may reach the engine.
    rules_.clear();
    loadError_ = store_.lastError();
  }
  HandToEngine();
}

// A new dictionary object each time: a reading under way keeps the one it began with.
void CPronunciationDictionary::HandToEngine() {
  // No rules are handed over as a null pointer, not as an empty Lexicon.
  speech_.lexicon = rules_.empty() ? nullptr : std::make_shared<const Lexicon>(rules_);
}

bool CPronunciationDictionary::Keep(const std::vector<LexiconRule>& rules, std::string* error) {
  // Stored first: if saving fails, rules_ and the engine keep the old rules and the reason goes to
  // error, which must not be null then.
  if (!store_.SaveRules(rules)) {
    *error = store_.lastError();
    return false;
  }
  rules_ = rules;
  // A successful save also ends the load failure, so ShowDialog stops announcing it.
  loadError_.clear();
  HandToEngine();
  return true;
}

void CPronunciationDictionary::ShowDialog(const QString& word, QWidget* parent) {
  if (!loadError_.empty())
    ShowNotice(parent, QStringLiteral("发音词典读不出来：") + QString::fromStdString(loadError_));
  // The dialog edits through Keep, so a change reaches the store and the engine while exec is
  // still running.
  CLexiconDlg dialog(
      speech_, rules_, [this](const std::vector<LexiconRule>& rules, std::string* error) { return Keep(rules, error); },
      word, parent);
  // Set once from the state at opening, before exec blocks.
  dialog.AllowListening(state_.stopped());
  dialog.exec();
}

void CPronunciationDictionary::CorrectWordAtCaret(QWidget* parent) {
  // UTF-16 units, as QTextCursor positions count them, so the caret indexes this text directly.
  const std::u16string text = textBox_->toPlainText().toStdU16String();
  const std::u16string word = WordAtCaret(text, textBox_->textCursor().position());
  ShowDialog(QString::fromStdU16String(word), parent);
}

}  // namespace tovrin
