#include "speech/runtime/rate_mapping.h"

#include <algorithm>
#include <cmath>

namespace tovrin::speech::detail {
namespace {

constexpr double kNormalWordsPerMinute = 175;
constexpr double kSlowestWordsPerMinute = 80;  // eSpeak's floor
constexpr double kFastestFactor = 3;           // at +10

// How much faster than normal: 1 at 0, kFastestFactor at 10, the slowest at -10.
double SpeedFactor(long rate) {
  rate = std::clamp(rate, -10L, 10L);
  const double base = rate >= 0 ? kFastestFactor : kSlowestWordsPerMinute / kNormalWordsPerMinute;
  return std::pow(base, std::abs(double(rate)) / 10.0);
}

}  // namespace

int EspeakWordsPerMinute(long rate) {
  return int(std::lround(kNormalWordsPerMinute * SpeedFactor(rate)));
}

double FliteDurationStretch(long rate) { return 1.0 / SpeedFactor(rate); }

}  // namespace tovrin::speech::detail
