#pragma once
// The two settings of repeat-and-shadow practice in "Tovrin.ini", section
// "Learn": "Repeat", how often each sentence is read, and "Gap", the
// silence after each reading in percent of its spoken length. Read at the
// moment of use, like every other setting.

#include <string>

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

}  // namespace tovrin
