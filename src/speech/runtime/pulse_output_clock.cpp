// PulseOutput's clock: the frames heard, from the server's timing reports.
#include "speech/runtime/pulse_clock.h"
#include "speech/runtime/pulse_output_impl.h"

namespace tovrin::speech::detail {

namespace {

constexpr pa_usec_t kTimingRequestGap = 5 * PA_USEC_PER_MSEC;  // while starting
constexpr pa_usec_t kTimingRefresh = 200 * PA_USEC_PER_MSEC;    // while playing
constexpr pa_usec_t kStaleReport = 1 * PA_USEC_PER_SEC;         // the clock no longer goes on from it

}  // namespace

// Frames heard, from the server's latest timing report; held still while
// corked, never decreasing and never past what the server was given.
uint64_t PulseOutput::Impl::Clock() {
  if (corked || AwaitingResume()) return played;
  const pa_timing_info* info = pa_stream_get_timing_info(stream);
  const bool usable = info && !info->read_index_corrupt;
  const pa_usec_t age = usable ? pa_timeval_age(&info->timestamp) : 0;
  // A report from before the stream last ran dry, or an old one, says
  // nothing of playback now: going on from it would run ahead of the sound.
  const bool current = age < kStaleReport && (!restartedAt || age < pa_rtclock_now() - restartedAt);
  const bool playing = usable && info->playing && current;
  AskTiming(playing);
  if (!usable) return played;
  const StreamTiming timing{info->read_index, info->sink_usec, info->transport_usec, age, playing};
  // Never past what the server has taken: a server that stopped answering
  // takes nothing more, so the clock stops too.
  const uint64_t handed = written - QueuedFrames();
  const uint64_t heard = HeardFrames(timing, kFrameBytes, kOutputRate) + aheadOfServer;
  const uint64_t frames = std::min<uint64_t>(heard, handed);
  if (frames > played) played = frames;
  return played;
}

// The report in hand predates a pause; going on from it would jump, so the
// clock waits for the one asked for at the resume.
bool PulseOutput::Impl::AwaitingResume() {
  if (!resumeTiming) return false;
  if (pa_operation_get_state(resumeTiming) == PA_OPERATION_RUNNING) return true;
  pa_operation_unref(resumeTiming);
  resumeTiming = nullptr;
  return false;
}

bool PulseOutput::Impl::Playing() {
  const pa_timing_info* info = pa_stream_get_timing_info(stream);
  return info && info->playing;
}

// The library's automatic reports would follow every write with a round
// trip or two; they are asked for here instead: often while the stream
// waits to start, so the clock sees the start at once, and a few times a
// second while it plays, for the clock to go on from.
void PulseOutput::Impl::AskTiming(bool playing) {
  if (written <= played) return;
  if (timingRequest && pa_operation_get_state(timingRequest) == PA_OPERATION_RUNNING) return;
  const pa_usec_t now = pa_rtclock_now();
  if (now - lastTimingRequest < (playing ? kTimingRefresh : kTimingRequestGap)) return;
  DropTimingRequest();
  timingRequest = RequestTiming(*conn, stream);
  lastTimingRequest = now;
}

void PulseOutput::Impl::DropTimingRequest() {
  for (pa_operation** op : {&timingRequest, &resumeTiming}) {
    if (!*op) continue;
    pa_operation_cancel(*op);
    pa_operation_unref(*op);
    *op = nullptr;
  }
}

}  // namespace tovrin::speech::detail
