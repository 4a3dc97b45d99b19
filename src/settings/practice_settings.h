#pragma once
// The practice schedule's settings as "Tovrin.ini" holds them now.

#include <string>

#include "settings/learn_settings.h"
#include "text/practice_schedule.h"

namespace tovrin {

inline PracticeSettings ReadPracticeSettings(const std::string& iniPath) {
  return {ReadLearnRepeat(iniPath), ReadLearnGap(iniPath), ReadLearnRates(iniPath), ReadLearnPauseEach(iniPath)};
}

}  // namespace tovrin
