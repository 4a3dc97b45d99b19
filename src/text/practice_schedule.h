#pragma once
// Repeat-and-shadow practice: every sentence is read `repeat` times, and
// after each reading comes a silence of `gapPercent` percent of that
// reading's spoken length, for the learner to say the sentence after the
// voice. Pure logic: the window and tovrin-say follow the same schedule.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin {

struct PracticeSettings {
  int repeat = 1;      // readings of each sentence, at least 1
  int gapPercent = 0;  // 0: no silence
};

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
