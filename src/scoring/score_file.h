#pragma once
// Scoring a recording kept in a file against the text it should say, as
// tovrin-say --score does: the file is read (any type libsndfile reads),
// recognised as one utterance of the text, and matched word for word.

#include <string>
#include <string_view>
#include <vector>

#include "scoring/recogniser.h"
#include "scoring/repetition_score.h"

namespace tovrin::scoring {

// Longer texts are refused: the matching's table grows with the text's
// words times the recording's.
constexpr size_t kMaxScoredWords = 2000;

struct FileScore {
  std::vector<SentenceWord> words;  // the text's words
  RepetitionScore score;            // Failed with the reason when the file cannot be read
  bool unreadable = false;          // Failed because of the file, not the recogniser
};

// Waits for the recogniser (which loads its model first if it must).
FileScore ScoreRecordingFile(Recogniser& recogniser, std::u16string_view text, const std::string& path);

}  // namespace tovrin::scoring
