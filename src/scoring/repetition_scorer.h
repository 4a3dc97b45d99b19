#pragma once
// The learner's repetitions during practice, each recorded and scored on
// its own: a take begins when the silence after the voice's reading of a
// sentence begins and ends with that silence; its score follows a moment
// later. The recording goes to the recogniser as it is made, so at the
// end only its last moments remain to be decoded.
//
// Start, Stop and Cancel return at once and are meant for one thread (the
// window's); Scored is called on the recogniser's thread, so a window
// posts it to its own.

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "scoring/mic_recorder.h"
#include "scoring/recogniser.h"
#include "scoring/repetition_score.h"

namespace tovrin::scoring {

struct Take {
  int sentence = -1;  // the caller's number for the sentence
  std::vector<SentenceWord> words;
  RepetitionScore score;
  Recording recording;  // for playing it back or saving it
  MicStatus mic;        // problem None when the microphone was heard
};

class RepetitionScorer {
 public:
  using Scored = std::function<void(Take take)>;

  // `source` empty: the default microphone (PulseAudio's default source).
  explicit RepetitionScorer(Recogniser& recogniser, std::string source = {});
  ~RepetitionScorer();
  RepetitionScorer(const RepetitionScorer&) = delete;
  RepetitionScorer& operator=(const RepetitionScorer&) = delete;

  // The voice begins reading the sentence: the recogniser readies itself
  // for it meanwhile. `offset` is the sentence's place in the text, so the
  // marks come in text positions.
  void Prepare(std::u16string_view sentence, int offset);
  // The silence begins: records take `sentence` (the caller's number).
  // A take still recording is dropped.
  void Start(int sentence, std::u16string_view text, int offset, Scored scored);
  // The silence ends: the take's score follows through Scored, once.
  void Stop();
  // Drops the take being recorded; its Scored is not called. A take
  // already stopped still gets its score.
  void Cancel();

  // The microphone's latest status (None while it works); nothing before
  // the first take has heard from it.
  std::optional<MicStatus> mic() const;

 private:
  Recogniser& recogniser_;
  MicRecorder recorder_;
  bool recording_ = false;
  Recogniser::Utterance utterance_ = 0;
  Take take_;  // the take in hand, without its recording and score
  Scored scored_;
  mutable std::mutex micMutex_;  // the two below are written on PulseAudio's thread
  std::optional<MicStatus> mic_;
  std::optional<MicStatus> takeMic_;  // the take in hand's
};

}  // namespace tovrin::scoring
