/*
 * Ties one take's microphone recording to one recogniser utterance. Start opens both, the
 * recorder's callback feeds samples straight to the recogniser, and Stop closes the recorder
 * before the utterance, because audio fed after Finish is ignored. The take then moves into the
 * callback that scores it.
 */
#include "scoring/repetition_scorer.h"

namespace tovrin::scoring {

RepetitionScorer::RepetitionScorer(Recogniser& recogniser, std::string source)
    : recogniser_(recogniser), recorder_(std::move(source)) {}

RepetitionScorer::~RepetitionScorer() { Cancel(); }

void RepetitionScorer::Prepare(std::u16string_view sentence, int offset) {
  recogniser_.Prepare(SentenceWords(sentence, offset));
}

void RepetitionScorer::Start(int sentence, std::u16string_view text, int offset, Scored scored) {
  Cancel();
  take_ = Take{sentence, SentenceWords(text, offset), {}, {}, {}};
  scored_ = std::move(scored);
  utterance_ = recogniser_.Begin(take_.words);
  recording_ = true;
  // The callback keeps its own copy of the number, so late audio from this take cannot be fed to
  // the next one.
  const Recogniser::Utterance utterance = utterance_;
  {
    std::lock_guard lock(micMutex_);
    // Cleared so that an earlier take's status is not reported as this one's; mic_ keeps the
    // latest across takes.
    takeMic_.reset();
  }
  recorder_.Start(
      [this, utterance](const int16_t* samples, size_t count) { recogniser_.Feed(utterance, samples, count); },
      [this](const MicStatus& status) {
        std::lock_guard lock(micMutex_);
        mic_ = takeMic_ = status;
      });
}

void RepetitionScorer::Stop() {
  if (!recording_) return;
  recording_ = false;
  Take take = std::move(take_);
  take.recording = recorder_.Stop();
  {
    std::lock_guard lock(micMutex_);
    take.mic = takeMic_.value_or(MicStatus{MicProblem::Failed, "the take ended before recording began", {}});
  }
  // The callback owns the take and its Scored and touches no member, so another Start may follow
  // before the score is ready.
  recogniser_.Finish(utterance_, [take = std::move(take), scored = std::move(scored_)](Recognition r) mutable {
    take.score = ScoreRepetition(take.words, r, take.recording.Level());
    scored(std::move(take));
  });
}

void RepetitionScorer::Cancel() {
  if (!recording_) return;
  recording_ = false;
  recorder_.Stop();
  recogniser_.Cancel(utterance_);
  scored_ = nullptr;
}

std::optional<MicStatus> RepetitionScorer::mic() const {
  std::lock_guard lock(micMutex_);
  return mic_;
}

}  // namespace tovrin::scoring
