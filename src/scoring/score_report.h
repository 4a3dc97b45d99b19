#pragma once
// A repetition's score as lines of text, as tovrin-say prints it: each
// word of the sentence with "heard", "missed" or "not scored" (a word the
// recogniser does not know), then "score: P %"; or the one line
// "no speech heard" for a recording with no speech in it.

#include <string>
#include <vector>

#include "scoring/repetition_score.h"

namespace tovrin::scoring {

std::vector<std::string> ScoreReport(const std::vector<SentenceWord>& words, const RepetitionScore& score);

// "heard", "missed", "not scored".
const char* HearingName(WordHearing hearing);

}  // namespace tovrin::scoring
