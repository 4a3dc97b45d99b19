/*
 * Both settings go through one pair of helpers that clamp on reading as well as on writing, so
 * callers get a number within the setting's range even when the file holds another.
 */
#include "settings/learn_settings.h"

#include <algorithm>

#include "settings/settings_store.h"

namespace tovrin {
namespace {

constexpr const char* kSection = "Learn";

int Read(const std::string& path, const char* key, LearnRange range) {
  // With kRepeatRange, a stored 9 reads as 5 and a stored 0 as 1.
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

}  // namespace tovrin
