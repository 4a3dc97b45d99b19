#pragma once
// A look at a voice's playback clock, for checking when events arrive.

#include <cstdint>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

struct VoiceClockView {
  // Bytes of the stream being played (176,400 a second) heard so far.
  static uint64_t HeardStreamBytes(const SpVoice& voice);
  // The frames written to the sound output and those heard, since it opened.
  static uint64_t WrittenFrames(const SpVoice& voice);
  static uint64_t PlayedFrames(const SpVoice& voice);
};

}  // namespace tovrin::speech::detail
