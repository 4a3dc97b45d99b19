/*
 * Measures peak, noise floor and voiced time from the loudness of short frames. The floor is taken
 * from the frames themselves, and the threshold for voice follows from it.
 */
#include "scoring/sound_level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tovrin::scoring {

namespace {

constexpr double kFrameSeconds = 0.02;
constexpr double kVoiceDbfs = -45;
constexpr double kAboveFloorDb = 12;
constexpr double kSilenceDbfs = -120;

double Dbfs(double amplitude) {
  // Zero has no logarithm, so it gets the floor value. Half of full scale, 16384, gives about -6
  // dBFS.
  return amplitude <= 0 ? kSilenceDbfs : std::max(kSilenceDbfs, 20 * std::log10(amplitude / 32768.0));
}

std::vector<double> FrameLevels(const int16_t* samples, size_t count, size_t frame) {
  std::vector<double> levels;
  // A partial frame at the end is left out; at 16 kHz a frame is 320 samples.
  for (size_t at = 0; at + frame <= count; at += frame) {
    double energy = 0;
    for (size_t i = at; i < at + frame; ++i) energy += double(samples[i]) * samples[i];
    levels.push_back(Dbfs(std::sqrt(energy / double(frame))));
  }
  return levels;
}

}  // namespace

SoundLevel MeasureLevel(const int16_t* samples, size_t count, int rate) {
  SoundLevel level;
  const size_t frame = std::max<size_t>(1, size_t(rate * kFrameSeconds));
  std::vector<double> levels = FrameLevels(samples, count, frame);
  int peak = 0;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
  level.peakDbfs = Dbfs(peak);
  if (levels.empty()) return level;
  std::vector<double> sorted = levels;
  // Puts the one needed value in its sorted place without a full sort: with 50 frames, index 5,
  // the sixth quietest.
  std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(sorted.size() / 10), sorted.end());
  level.noiseFloorDbfs = sorted[sorted.size() / 10];
  // A floor of -70 leaves the threshold at -45, while a floor of -40 raises it to -28.
  const double threshold = std::max(kVoiceDbfs, level.noiseFloorDbfs + kAboveFloorDb);
  const auto voiced = std::count_if(levels.begin(), levels.end(), [&](double db) { return db > threshold; });
  level.voicedSeconds = double(voiced) * double(frame) / rate;
  return level;
}

}  // namespace tovrin::scoring
