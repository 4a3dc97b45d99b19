/*
 * Reads a voice's playback position out of its private state, either as the output's own frame
 * counters or as bytes heard since the latest sound stream began.
 */
#include "speech/runtime/voice_clock_view.h"

#include "speech/runtime/voice_impl.h"

namespace tovrin::speech::detail {

uint64_t VoiceClockView::HeardStreamBytes(const SpVoice& voice) {
  const SpVoice::Impl& v = *voice.impl_;
  uint64_t base = 0;
  {
    std::lock_guard lock(v.mutex);
    base = v.streamBase;
  }
  const uint64_t played = v.pulse.PlayedFrames();
  // While earlier audio is still playing, the clock is behind the stream's base, and the unsigned
  // difference would wrap.
  return played > base ? (played - base) * kFrameBytes : 0;
}

uint64_t VoiceClockView::WrittenFrames(const SpVoice& voice) { return voice.impl_->pulse.WrittenFrames(); }

uint64_t VoiceClockView::PlayedFrames(const SpVoice& voice) { return voice.impl_->pulse.PlayedFrames(); }

}  // namespace tovrin::speech::detail
