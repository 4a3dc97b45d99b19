#include "speech/runtime/pulse_clock.h"

#include <algorithm>

namespace tovrin::speech::detail {

// Worked in frames x 10^6 (= microseconds x rate), so a stream that has
// stopped lands exactly on its last frame instead of one short by rounding.
uint64_t HeardFrames(const StreamTiming& timing, uint32_t frameBytes, uint32_t rate) {
  const int64_t r = rate;
  const int64_t handed = std::max<int64_t>(timing.readIndexBytes, 0) / frameBytes * 1000000;
  int64_t heard = handed + (static_cast<int64_t>(timing.ageUsec) - static_cast<int64_t>(timing.sinkUsec)) * r;
  if (timing.playing)
    heard += static_cast<int64_t>(timing.transportUsec) * r;
  else
    heard = std::min(heard, handed);
  return static_cast<uint64_t>(std::max<int64_t>(heard, 0) / 1000000);
}

}  // namespace tovrin::speech::detail
