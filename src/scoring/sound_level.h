#pragma once
// How much sound a recording holds, so a gap in which the learner said
// nothing reads as silence rather than as a repetition with no word right.
// The recording is cut into 20 ms frames; a frame carries voice when it is
// louder than -45 dBFS and 12 dB above the recording's own noise floor
// (its quietest tenth), so a steady hiss or hum does not count as speech.

#include <cstddef>
#include <cstdint>

namespace tovrin::scoring {

struct SoundLevel {
  static constexpr double kMinVoicedSeconds = 0.15;
  double peakDbfs = -120;  // the loudest sample; -120 for digital silence
  double noiseFloorDbfs = -120;
  double voicedSeconds = 0;  // frames that carry voice, added up
  bool HeardSound() const { return voicedSeconds >= kMinVoicedSeconds; }
};

// Mono 16-bit samples at `rate` Hz.
SoundLevel MeasureLevel(const int16_t* samples, size_t count, int rate);

}  // namespace tovrin::scoring
