/*
 * Works out the order in which sentences are spoken and repeated for practice, with an optional
 * gap after each reading. NextPracticeStep holds the transition rule, and PracticeSchedule runs it
 * from PracticeStart until Done. Nothing is kept between calls: the step passed in carries the
 * whole progress.
 */
#include "text/practice_schedule.h"

#include <algorithm>
#include <charconv>

namespace tovrin {

// Readings count from 1, and those past the end of the list keep its last rate: with rates {-2,
// 0}, reading 3 gets 0.
std::optional<int> PracticeRate(const PracticeSettings& settings, int reading) {
  if (settings.rates.empty() || reading < 1) return std::nullopt;
  return settings.rates[std::min(size_t(reading), settings.rates.size()) - 1];
}

// Blank text gives an empty list, while a malformed item, an empty one ("1,,2") or one too many
// gives nullopt.
std::optional<std::vector<int>> ParsePracticeRates(std::string_view text, size_t maxCount) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<int> rates;
  if (std::all_of(text.begin(), text.end(), blank)) return rates;
  size_t from = 0;
  while (true) {
    const size_t comma = std::min(text.find(',', from), text.size());
    std::string_view item = text.substr(from, comma - from);
    while (!item.empty() && blank(item.front())) item.remove_prefix(1);
    while (!item.empty() && blank(item.back())) item.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is dropped here; "+-3" keeps its plus and
    // is refused.
    if (item.size() > 1 && item.front() == '+' && item[1] != '-') item.remove_prefix(1);
    int rate = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), rate);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || rate < -10 || rate > 10)
      return std::nullopt;
    rates.push_back(rate);
    if (rates.size() > maxCount) return std::nullopt;
    if (comma == text.size()) return rates;
    from = comma + 1;
  }
}

std::string FormatPracticeRates(const std::vector<int>& rates) {
  std::string text;
  for (int rate : rates) text += (text.empty() ? "" : ",") + std::to_string(rate);
  return text;
}

PracticeStep PracticeStart(int sentence) { return {PracticePhase::Speaking, sentence, 1}; }

// A gap keeps its sentence and reading, so the tests after it decide the same way with or without
// gaps. With repeat 2: S0.1 G0.1 S0.2 G0.2 S1.1.
PracticeStep NextPracticeStep(PracticeStep step, int sentenceCount, PracticeSettings settings) {
  if (step.phase == PracticePhase::Done) return step;
  if (step.phase == PracticePhase::Speaking && settings.gapPercent > 0)
    return {PracticePhase::Gap, step.sentence, step.reading};
  if (step.reading < settings.repeat)
    return {PracticePhase::Speaking, step.sentence, step.reading + 1};
  if (step.sentence + 1 < sentenceCount) return PracticeStart(step.sentence + 1);
  return {PracticePhase::Done, step.sentence, step.reading};
}

// The Done step is left out; a first sentence out of range gives no steps.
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
  // Adding 50 rounds to the nearest millisecond: 333 at 50 percent is 16700 / 100 = 167.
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
