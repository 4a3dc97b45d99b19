#pragma once
// "朗读单词": the word at the caret, from its recording when the data folders
// hold one, else spoken by the voice through the pronunciation dictionary.
// Only while nothing is read.
//
// Its narrow view of the workspace: the text box's text and caret, the
// engine, the voice choice and the reading state.

#include <QObject>

#include <functional>
#include <string>

class QTextEdit;

namespace tovrin {

class CReadingState;
class CText2Speech;

class CReadWord : public QObject {
  Q_OBJECT
 public:
  CReadWord(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
            const CReadingState& state);

  void ReadWordAtCaret();

 private:
  // False when the file is no audio the runtime can read: the word is then spoken.
  bool PlayRecording(const std::string& path);

  QTextEdit* textBox_;
  CText2Speech& speech_;
  std::function<void()> chooseVoice_;
  const CReadingState& state_;
};

}  // namespace tovrin
