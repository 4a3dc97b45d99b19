#pragma once
// A learner's recording in memory: 16 kHz mono 16-bit samples, the form the
// recogniser takes.

#include <cstdint>
#include <vector>

#include "scoring/sound_level.h"

namespace tovrin::scoring {

struct Recording {
  static constexpr int kRate = 16000;
  std::vector<int16_t> samples;

  double Seconds() const { return double(samples.size()) / kRate; }
  SoundLevel Level() const { return MeasureLevel(samples.data(), samples.size(), kRate); }
};

}  // namespace tovrin::scoring
