#pragma once
// Repeat-and-shadow practice: every sentence is read `repeat` times, and
// after each reading comes a silence of `gapPercent` percent of that
// reading's spoken length, for the learner to say the sentence after the
// voice. Pure logic: the window and tovrin-say follow the same schedule.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

struct PracticeSettings {
  int repeat = 1;      // readings of each sentence, at least 1
  int gapPercent = 0;  // 0: no silence
  // The speaking rate (-10 ... 10) of each reading in turn, e.g. slow first
  // and normal last; readings past the list keep its last rate. Empty: the
  // voice's own rate throughout.
  std::vector<int> rates;
  // The window waits for the learner after each sentence's readings.
  bool waitAfterSentence = false;
};

// The rate of reading `reading` (from 1); none when the voice's own applies.
std::optional<int> PracticeRate(const PracticeSettings& settings, int reading);

// "-3,0,+2" as rates; none when an item is not a whole number from -10 to
// 10, or there are more than `maxCount`. An empty (or blank) text is an empty list.
std::optional<std::vector<int>> ParsePracticeRates(std::string_view text, size_t maxCount);
// The list as the settings file and the settings dialog show it: "-3,0,2".
std::string FormatPracticeRates(const std::vector<int>& rates);

enum class PracticePhase { Speaking, Gap, Done };

// Where the practice stands: reading number `reading` (from 1) of sentence
// `sentence` (from 0), or the silence after that reading.
struct PracticeStep {
  PracticePhase phase = PracticePhase::Speaking;
  int sentence = 0;
  int reading = 1;
  bool operator==(const PracticeStep&) const = default;
};

// The first reading of a sentence.
PracticeStep PracticeStart(int sentence);
// What follows the step when it has run to its end; Done after the last
// reading (and its silence) of the last of `sentenceCount` sentences.
PracticeStep NextPracticeStep(PracticeStep step, int sentenceCount, PracticeSettings settings);
// The whole practice of sentences first ... sentenceCount - 1, Done left out.
std::vector<PracticeStep> PracticeSchedule(int first, int sentenceCount, PracticeSettings settings);

// The silence after a reading that lasted spokenMs milliseconds, rounded
// to the nearest millisecond.
int64_t GapMs(int64_t spokenMs, int gapPercent);

// "S0.1 G0.1 S0.2 ..." for messages and tests.
std::string DescribeSchedule(const std::vector<PracticeStep>& steps);

}  // namespace tovrin
