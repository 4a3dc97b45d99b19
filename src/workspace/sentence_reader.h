#pragma once
// How the voice goes through the captured text once reading has started:
// from a sentence to the end of the text in one stream, or, for practice,
// one sentence a stream, each read several times with a silence after every
// reading for the learner to say it after the voice. Keeps which sentence is
// being read, so the voice can jump to the previous or next one at once.
//
// Positions are those of the captured text (text-box positions at the start
// of reading); each stream's word positions are offset by its first unit.

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "speech/lexicon_speech.h"
#include "speech/text2speech.h"
#include "text/practice_schedule.h"
#include "text/sentence_steps.h"

namespace tovrin {

class CSentenceReader : public QObject {
  Q_OBJECT
 public:
  // settings is asked at every step, so a change applies at the next reading.
  CSentenceReader(CText2Speech& speech, std::function<PracticeSettings()> settings);

  // A fresh reading of `text`, which the voice gets unit for unit as the
  // captured text: from the start of the text when `position` is absent,
  // else from the sentence that holds it.
  speech::HRESULT Begin(std::u16string text, std::optional<int> position, bool practice);
  // Drops what the voice is saying and reads on from sentence `index`: its
  // first reading in practice, else on to the end of the text. A paused
  // voice stays paused there.
  speech::HRESULT JumpTo(int index);
  // The sentence before (-1) or after (+1) the one being read; none at the
  // first or last sentence, or when nothing is read.
  std::optional<int> Neighbour(int direction) const;
  std::optional<int> IndexAt(int position) const { return sentences_.IndexAt(position); }
  // Practice switched on or off: taken up when the present reading ends.
  void SetPractice(bool on) { practice_ = on; }
  bool practice() const { return practice_; }
  bool ReadsWholeText() const { return active_ && wholeText_; }
  // The silence keeps its remaining length over a pause.
  void Pause();
  void Resume();
  void Stop();

  // A word event of stream `stream` over [start, end) of the text the voice
  // was given: the word's place in the captured text (the word as written,
  // where the pronunciation dictionary replaced it), or none when the
  // stream is not ours.
  std::optional<TextRange> WordHeard(uint32_t stream, int start, int end);
  // The end of stream `stream`, whose audio was `audioBytes` long.
  void StreamEnded(uint32_t stream, uint64_t audioBytes);

  int current() const { return current_; }  // -1 when nothing is read
  const SentenceList& sentences() const { return sentences_; }
  const std::u16string& text() const { return *text_; }  // the captured text
  PracticeStep step() const { return step_; }
  bool InGap() const { return gapTimer_.isActive() || gapRemainingMs_ >= 0; }
  // Practice that waits after each sentence has come to one: the next
  // sentence is read when the learner steps on to it (JumpTo).
  bool WaitsForLearner() const { return active_ && waiting_; }

 signals:
  // The last reading (and its silence) is over.
  void finished();
  // The reader went on by itself to a reading of another sentence.
  void sentenceStarted(int index);
  // A reading that the reader started by itself could not be spoken.
  void failed(speech::HRESULT hr);
  // Practice: reading `reading` (from 1) of sentence `index` begins.
  void readingStarted(int index, int reading);
  // Practice: the silence after that reading begins, `ms` long.
  void gapStarted(int index, int reading, int ms);
  // The silence is over: `ranOut` when it ran its length, false when a
  // jump or the stop cut it short.
  void gapOver(bool ranOut);
  // Practice waits for the learner after the readings of sentence `index`.
  void waitingForLearner(int index);

 private:
  speech::HRESULT SpeakFrom(int index, bool purge);
  speech::HRESULT SpeakReading(bool purge);
  speech::HRESULT Speak(int start, int end, bool purge);
  void Advance(int64_t spokenMs);
  void GapEnded();
  void ReadOnAfter(int index);
  // False (failed() emitted) when the voice refused.
  bool StartOnItsOwn(speech::HRESULT hr);
  // A gap still running or held by a pause ends without running out.
  void CutGap();
  // Each practice reading may have its own rate; the voice's own comes
  // back for the whole text and at the stop.
  void ApplyReadingRate();
  void RestoreRate();

  CText2Speech& speech_;
  std::function<PracticeSettings()> settings_;
  // Shared with the voice while it reads the whole text: one copy, however long.
  std::shared_ptr<const std::u16string> text_ = std::make_shared<const std::u16string>();
  SentenceList sentences_{std::u16string_view()};
  bool active_ = false;
  bool practice_ = false;
  bool wholeText_ = true;  // the present stream runs to the end of the text
  uint32_t stream_ = 0;
  LexiconSpeech spoken_;  // the present stream's text as the voice has it
  int offset_ = 0;  // where the present stream's text begins
  int current_ = -1;
  PracticeStep step_;
  QTimer gapTimer_;
  int gapRemainingMs_ = -1;  // a silence held by a pause
  bool paused_ = false;
  bool waiting_ = false;
  std::optional<long> voiceRate_;  // the voice's rate while readings have their own
};

}  // namespace tovrin
