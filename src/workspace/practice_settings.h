#pragma once
// The practice schedule's settings as "Tovrin.ini" holds them now.

#include <string>

#include "speech/learn_settings.h"
#include "workspace/practice_schedule.h"

namespace tovrin {

inline PracticeSettings ReadPracticeSettings(const std::string& iniPath) {
  return {ReadLearnRepeat(iniPath), ReadLearnGap(iniPath)};
}

}  // namespace tovrin
