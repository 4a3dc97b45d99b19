/*
 * Picks the outcome by checks in a fixed order, and matches words only when none of them applies.
 * A failed recognition keeps the default outcome, Failed, and a sentence with nothing hearable is
 * told apart before silence is considered, so the learner is not said to have been silent on it.
 */
#include "scoring/repetition_score.h"

#include <algorithm>

namespace tovrin::scoring {

RepetitionScore ScoreRepetition(const std::vector<SentenceWord>& words, const Recognition& recognition,
                                const SoundLevel& level) {
  RepetitionScore score;
  // Set before the checks, so each outcome carries them.
  score.level = level;
  score.heard = recognition.words;
  if (!recognition.ok) {
    score.error = recognition.error;
    return score;
  }
  // No list counts every word hearable, as MatchWords takes it.
  const std::vector<bool>& hearable = recognition.hearable;
  const bool anyHearable = hearable.empty() || std::find(hearable.begin(), hearable.end(), true) != hearable.end();
  if (words.empty() || !anyHearable) {
    score.outcome = ScoreOutcome::NothingToScore;
  } else if (!level.HeardSound() || recognition.words.empty()) {
    score.outcome = ScoreOutcome::NoSpeech;
  } else {
    score.outcome = ScoreOutcome::Scored;
    score.match = MatchWords(words, recognition.words, recognition.hearable);
  }
  return score;
}

}  // namespace tovrin::scoring
