#pragma once
// Reading the text box aloud: start or resume (from the start, or from the
// sentence holding a position; the whole text, or sentence by sentence as
// practice), pause, stop, a jump to another sentence, and the voice's
// events while it reads. The spoken sentence and word are coloured (the
// highlighter), the reader goes on through the sentences, and a failure
// stops the reading and is told in a message box "提示".
//
// Its narrow view of the workspace: the text box it reads and colours, the
// engine, the voice choice made before every start, the reading state it
// sets, and the window that owns its messages.

#include <QObject>

#include <functional>
#include <optional>

#include "speech/text2speech.h"
#include "workspace/reading_state.h"
#include "workspace/sentence_reader.h"
#include "workspace/spoken_highlighter.h"

class QTextEdit;

namespace tovrin {

struct ReadFailure;

class CReadAloud : public QObject {
  Q_OBJECT
 public:
  CReadAloud(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
             CReadingState& state, QWidget* messageOwner);

  // Fresh start or resume; `from`: read from the sentence holding it.
  // `practice`: a fresh start reads sentence by sentence, each repeated.
  void Start(std::optional<int> from, bool practice);
  void Pause();
  void Stop();
  // Drops what the voice says and reads on from sentence `index` of the
  // text being read, coloured at once.
  void JumpToSentence(int index);
  // A word the voice reports now: colours it and its sentence.
  void HighlightSpoken(int start, int end);

  // Events of the voice: stream is the event's stream number, positions
  // are those of that stream's text.
  void OnWordBoundary(uint32_t stream, int start, int end);
  void OnStreamEnd(uint32_t stream, uint64_t audioBytes);
  // The voice ended a stream early: the sound server died or froze.
  void OnSoundOutputLost(speech::HRESULT hr);

  CSpokenHighlighter highlighter;
  CSentenceReader reader;

 signals:
  // Reading started or resumed.
  void started();
  // The sentence now read starts at this text-box position (in the text
  // the box holds now).
  void sentenceRead(int start);
  // The voice reads the word at wordStart of the sentence at sentenceStart
  // (text-box positions), now shown.
  void spoken(int sentenceStart, int wordStart);

 private:
  // Colours sentence `index` of the text being read before its words come.
  void ShowSentence(int index);
  void OnReadingFailed(speech::HRESULT hr);
  void ShowFailure(const ReadFailure& failure);

  QTextEdit* textBox_;
  CText2Speech& speech_;
  std::function<void()> chooseVoice_;
  CReadingState& state_;
  QWidget* messageOwner_;
};

}  // namespace tovrin
