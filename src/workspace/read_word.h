#pragma once
// "朗读单词": the word at the caret, from its recording when the data folders
// hold one, else spoken by the voice through the pronunciation dictionary.
// Only while nothing is read.
//
// Its narrow view of the workspace: the text box's text and caret, the
// engine, the voice choice and the reading state.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "tovrin/speech_runtime.h"

class QTextEdit;

namespace tovrin {

class CReadingState;
class CText2Speech;

// Why Say said nothing while reading rests paused.
inline constexpr const char* kCannotSayWhilePaused = "朗读暂停时只能播放单词的录音，请继续或停止朗读后再听";

class CReadWord : public QObject {
  Q_OBJECT
 public:
  CReadWord(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
            const CReadingState& state);

  void ReadWordAtCaret();
  // A word (its recording when there is one) or a sentence heard now,
  // also while reading goes on or rests paused: then through a voice of
  // its own like the reading voice, so the reading keeps its place. A
  // paused reading holds the speech engine in the middle of its text, so
  // only a recording can be heard then. False when nothing is said.
  bool Say(const std::u16string& text);

 private:
  // The recording of a word, else the text through the voice.
  void SayOn(speech::SpVoice& voice, const std::u16string& text);
  // False when the data folders hold no recording of it that plays.
  static bool PlayRecordingOf(speech::SpVoice& voice, const std::u16string& word);
  // False when the file is no audio the runtime can read: the word is then spoken.
  static bool PlayRecording(speech::SpVoice& voice, const std::string& path);

  QTextEdit* textBox_;
  CText2Speech& speech_;
  std::function<void()> chooseVoice_;
  const CReadingState& state_;
  std::unique_ptr<speech::SpVoice> ownVoice_;  // made anew for each Say while reading
};

}  // namespace tovrin
