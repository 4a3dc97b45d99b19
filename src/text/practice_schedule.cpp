/*
 * Steps through readings and silences as a small state machine: NextPracticeStep derives each step
 * from the last alone, and PracticeSchedule runs it until Done.
 */
#include "text/practice_schedule.h"

namespace tovrin {

PracticeStep PracticeStart(int sentence) { return {PracticePhase::Speaking, sentence, 1}; }

PracticeStep NextPracticeStep(PracticeStep step, int sentenceCount, PracticeSettings settings) {
  if (step.phase == PracticePhase::Done) return step;
  // Tested before the reading count, so the last reading gets its silence too. One sentence with
  // repeat 2 and a gap gives S0.1 G0.1 S0.2 G0.2.
  if (step.phase == PracticePhase::Speaking && settings.gapPercent > 0)
    return {PracticePhase::Gap, step.sentence, step.reading};
  // A repeat below 1 still gives one reading, as the count starts at 1.
  if (step.reading < settings.repeat)
    return {PracticePhase::Speaking, step.sentence, step.reading + 1};
  if (step.sentence + 1 < sentenceCount) return PracticeStart(step.sentence + 1);
  return {PracticePhase::Done, step.sentence, step.reading};
}

std::vector<PracticeStep> PracticeSchedule(int first, int sentenceCount, PracticeSettings settings) {
  std::vector<PracticeStep> steps;
  if (first < 0 || first >= sentenceCount) return steps;
  for (PracticeStep step = PracticeStart(first); step.phase != PracticePhase::Done;
       step = NextPracticeStep(step, sentenceCount, settings))
    steps.push_back(step);
  return steps;
}

int64_t GapMs(int64_t spokenMs, int gapPercent) {
  if (spokenMs <= 0 || gapPercent <= 0) return 0;
  // Adding 50 before the division rounds halves up: 1230 ms at 55 percent is 676.5, giving 677.
  return (spokenMs * gapPercent + 50) / 100;
}

std::string DescribeSchedule(const std::vector<PracticeStep>& steps) {
  std::string text;
  for (const PracticeStep& s : steps) {
    if (!text.empty()) text += ' ';
    text += s.phase == PracticePhase::Speaking ? 'S' : s.phase == PracticePhase::Gap ? 'G' : 'D';
    text += std::to_string(s.sentence) + '.' + std::to_string(s.reading);
  }
  return text;
}

}  // namespace tovrin
