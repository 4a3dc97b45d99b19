#pragma once
// The settings of repeat-and-shadow practice in "Tovrin.ini", section
// "Learn": "Repeat", how often each sentence is read, and "Gap", the
// silence after each reading in percent of its spoken length. Read at the
// moment of use, like every other setting.
//
// The practice modes beside them: "PauseEach" (1: after a sentence and its
// repeats the reading waits for the learner), "Rates" (the rate of each
// reading in turn, e.g. "-3,0,2"; empty: the voice's own) and "Dictation"
// (1: a sentence is shown only once it has been read).

#include <string>
#include <vector>

namespace tovrin {

struct LearnRange {
  int min, max, fallback;  // fallback: when the key is absent
};
inline constexpr LearnRange kRepeatRange{1, 5, 2};
inline constexpr LearnRange kGapRange{0, 300, 100};

// Values outside the range (a hand-edited file) read as its nearest end.
int ReadLearnRepeat(const std::string& path);
int ReadLearnGap(const std::string& path);
// The value is put into its range first. False when the file could not be written.
bool WriteLearnRepeat(const std::string& path, int repeat);
bool WriteLearnGap(const std::string& path, int gapPercent);

bool ReadLearnPauseEach(const std::string& path);
bool ReadLearnDictation(const std::string& path);
// A list that does not parse (a hand-edited file) reads as empty.
std::vector<int> ReadLearnRates(const std::string& path);
bool WriteLearnPauseEach(const std::string& path, bool on);
bool WriteLearnDictation(const std::string& path, bool on);
bool WriteLearnRates(const std::string& path, const std::vector<int>& rates);

}  // namespace tovrin
