#pragma once
// The one audio format every output of the runtime carries: 44,100 Hz,
// 16-bit, 2 channels, interleaved PCM. Private to the runtime.

#include <cstdint>

namespace tovrin::speech::detail {

constexpr uint32_t kOutputRate = 44100;
constexpr uint16_t kOutputChannels = 2;
constexpr uint16_t kOutputBits = 16;
constexpr uint32_t kFrameBytes = kOutputChannels * (kOutputBits / 8);

}  // namespace tovrin::speech::detail
