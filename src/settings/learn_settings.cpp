/*
 * Turns the practice options into entries of one section and back, keeping no copy between calls.
 * The two ranged numbers share a pair of helpers that clamp both ways, while the switches and the
 * list of rates go to the store directly.
 */
#include "settings/learn_settings.h"

#include <algorithm>

#include "settings/settings_store.h"
#include "text/practice_schedule.h"

namespace tovrin {
namespace {

constexpr const char* kSection = "Learn";

int Read(const std::string& path, const char* key, LearnRange range) {
  // The fallback serves a missing key only: "abc" parses as 0, so Repeat reads as 1, not 2, and a
  // stored 9 reads as 5.
  return std::clamp(GetProfileInt(path, kSection, key, range.fallback), range.min, range.max);
}

bool Write(const std::string& path, const char* key, LearnRange range, int value) {
  return WriteProfileString(path, kSection, key, std::to_string(std::clamp(value, range.min, range.max)));
}

}  // namespace

int ReadLearnRepeat(const std::string& path) { return Read(path, "Repeat", kRepeatRange); }
int ReadLearnGap(const std::string& path) { return Read(path, "Gap", kGapRange); }
bool WriteLearnRepeat(const std::string& path, int repeat) {
  return Write(path, "Repeat", kRepeatRange, repeat);
}
bool WriteLearnGap(const std::string& path, int gapPercent) {
  return Write(path, "Gap", kGapRange, gapPercent);
}

// Any nonzero number is on, so 2 counts like 1.
bool ReadLearnPauseEach(const std::string& path) { return GetProfileInt(path, kSection, "PauseEach", 0) != 0; }
bool ReadLearnDictation(const std::string& path) { return GetProfileInt(path, kSection, "Dictation", 0) != 0; }

std::vector<int> ReadLearnRates(const std::string& path) {
  // The limit follows the repeat range's top, now 5, so widening that range changes this call too.
  return ParsePracticeRates(GetProfileString(path, kSection, "Rates", ""), size_t(kRepeatRange.max))
      .value_or(std::vector<int>{});
}

bool WriteLearnPauseEach(const std::string& path, bool on) {
  return WriteProfileString(path, kSection, "PauseEach", on ? "1" : "0");
}
bool WriteLearnDictation(const std::string& path, bool on) {
  return WriteProfileString(path, kSection, "Dictation", on ? "1" : "0");
}
bool WriteLearnRates(const std::string& path, const std::vector<int>& rates) {
  return WriteProfileString(path, kSection, "Rates", FormatPracticeRates(rates));
}

}  // namespace tovrin
