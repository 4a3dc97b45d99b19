#pragma once
// The verdict on one repetition of a sentence, from what the recogniser
// heard and how loud the recording was: per-word marks and a percentage,
// or "no speech" for a recording that holds none, which is not a
// repetition with every word missed.

#include <string>
#include <vector>

#include "scoring/recogniser.h"
#include "scoring/sound_level.h"
#include "scoring/word_matching.h"

namespace tovrin::scoring {

enum class ScoreOutcome {
  Scored,
  NoSpeech,        // silence, or sound in which no word was recognised
  NothingToScore,  // the sentence has no word the recogniser could hear
  Failed,          // the recogniser could not run (see error)
};

struct RepetitionScore {
  ScoreOutcome outcome = ScoreOutcome::Failed;
  std::string error;
  SentenceMatch match;             // marks and percentage; no marks unless Scored
  std::vector<std::string> heard;  // the recognised words
  SoundLevel level;
};

RepetitionScore ScoreRepetition(const std::vector<SentenceWord>& words, const Recognition& recognition,
                                const SoundLevel& level);

}  // namespace tovrin::scoring
