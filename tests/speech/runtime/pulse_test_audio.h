#pragma once
// Test sounds and waiting helpers shared by the PulseOutput tests.

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace tovrin::test {

// Interleaved stereo in which no sample is zero and left differs from right,
// so dropped, repeated or swapped frames show up against silence.
inline std::vector<int16_t> Pattern(size_t frames, int base) {
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<int16_t>(base + static_cast<int>(i * 7 % 6000));
    samples[2 * i + 1] = static_cast<int16_t>(-samples[2 * i] / 2 - 1);
  }
  return samples;
}

// Polls a condition until it holds or a generous limit passes.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace tovrin::test
