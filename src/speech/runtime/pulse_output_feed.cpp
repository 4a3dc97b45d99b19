// PulseOutput's writing and draining: frames queued and fed to the server
// as it asks for them, and the sleeps of a writer ahead of playback.
#include <algorithm>
#include <chrono>

#include "speech/runtime/pulse_output_impl.h"

namespace tovrin::speech::detail {

namespace {

// Once the lead is full, Write sleeps until a whole block fits again, not
// until one frame does: it then wakes some 20 times a second, not 1,000.
constexpr uint64_t kBlockFrames = kOutputRate / 20;  // 50 ms
constexpr pa_usec_t kShortestSleep = 1 * PA_USEC_PER_MSEC;
// Drain looks at the clock at least this often near the end.
constexpr pa_usec_t kDrainPoll = 20 * PA_USEC_PER_MSEC;
// A broken stream wakes no sleeper: sleeps end by this time to look.
constexpr pa_usec_t kLongestSleep = 100 * PA_USEC_PER_MSEC;
// A clock that does not move for this long while playing means the server
// stopped answering; waits give up instead of hanging.
constexpr pa_usec_t kStallTimeout = 3 * PA_USEC_PER_SEC;

pa_usec_t FramesToUsec(uint64_t frames) { return frames * PA_USEC_PER_SEC / kOutputRate; }

pa_usec_t SleepOf(uint64_t frames, pa_usec_t most) {
  return std::clamp<pa_usec_t>(FramesToUsec(frames), kShortestSleep, most);
}

// Notices a clock that stands still while the stream plays.
class StallWatch {
 public:
  explicit StallWatch(uint64_t clock) : clock_(clock), since_(pa_rtclock_now()) {}
  bool Stalled(uint64_t clock, bool corked) {
    const pa_usec_t now = pa_rtclock_now();
    if (clock != clock_ || corked) clock_ = clock, since_ = now;
    return now - since_ > kStallTimeout;
  }

 private:
  uint64_t clock_;
  pa_usec_t since_;
};

}  // namespace

uint64_t PulseOutput::Impl::Block() const { return std::clamp<uint64_t>(maxLead / 2, 1, kBlockFrames); }

void PulseOutput::Impl::SleepLocked(uint64_t ticket, pa_usec_t usec) {
  pa_threaded_mainloop_unlock(conn->Loop());
  sleep.SleepFor(ticket, std::chrono::microseconds(usec));
  pa_threaded_mainloop_lock(conn->Loop());
}

bool PulseOutput::Impl::GiveUp(const char* what) {
  if (aborted || closing) return false;
  if (StreamBroken(*conn, stream))
    failure = "the connection to the sound server at " + PulseServerName() + " was lost " + what + ": " +
              conn->ErrorText();
  else
    failure = "the sound server at " + PulseServerName() + " stopped answering " + what;
  return false;
}

uint64_t PulseOutput::Impl::Room() {
  if (corked) return 0;
  const uint64_t lead = written - Clock();
  return lead >= maxLead ? 0 : maxLead - lead;
}

void PulseOutput::Impl::Feed() {
  while (QueuedFrames() > 0) {
    const size_t writable = pa_stream_writable_size(stream);
    if (writable == static_cast<size_t>(-1) || writable < kFrameBytes) return;
    const size_t n = std::min(writable / kFrameBytes, QueuedFrames());
    if (pa_stream_write(stream, queued.data() + queuedAt, n * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      DropQueued();  // the stream broke; its state tells the waiters
      return;
    }
    queuedAt += n * kOutputChannels;
  }
  queued.clear();
  queuedAt = 0;
}

void PulseOutput::Impl::DropQueued() {
  queued.clear();
  queuedAt = 0;
}

void PulseOutput::Impl::Queue(const int16_t* data, size_t frames) {
  if (queuedAt > queued.size() / 2) {  // keep the buffer from growing
    queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(queuedAt));
    queuedAt = 0;
  }
  if (written <= played) restartedAt = pa_rtclock_now();
  queued.insert(queued.end(), data, data + frames * kOutputChannels);
  Feed();
  written += frames;
}

// On the loop's thread, with the loop locked: the server asks for more.
void PulseOutput::Impl::OnWritable(pa_stream*, size_t, void* self) { static_cast<Impl*>(self)->Feed(); }

bool PulseOutput::Impl::WriteLocked(const int16_t* data, size_t frames) {
  StallWatch watch(Clock());
  bool triggered = false;
  while (frames > 0) {
    const uint64_t ticket = sleep.Ticket();
    if (Stopped()) return GiveUp("while playing");
    const size_t n = size_t(std::min<uint64_t>(Room(), frames));
    if (n > 0) {
      Queue(data, n);
      data += n * kOutputChannels;
      frames -= n;
      continue;
    }
    // A lead below the prebuffer size would never start playback.
    if (!corked && !triggered && !Playing()) {
      pa_operation_unref(pa_stream_trigger(stream, nullptr, nullptr));
      triggered = true;
    }
    if (watch.Stalled(Clock(), corked)) return GiveUp("while playing");
    // Until the lead has room for a block again: lead + block - maxLead frames from now.
    SleepLocked(ticket, corked ? kLongestSleep : SleepOf(written - Clock() + Block() - maxLead, kLongestSleep));
  }
  return true;
}

bool PulseOutput::Impl::DrainLocked() {
  pa_operation* drain = nullptr;
  StallWatch watch(Clock());
  bool ok = false;
  for (;;) {
    const uint64_t ticket = sleep.Ticket();
    if (Stopped()) {
      GiveUp("at the end of the text");
      break;
    }
    Feed();
    const uint64_t now = Clock();
    if (now >= written) {
      ok = true;
      break;
    }
    // The drain request also starts a stream still waiting to prebuffer.
    if (!drain && !corked && QueuedFrames() == 0) drain = StartDrain(*conn, stream);
    if (watch.Stalled(now, corked)) {
      GiveUp("at the end of the text");
      break;
    }
    SleepLocked(ticket, corked ? kLongestSleep : SleepOf(written - now, kDrainPoll));
  }
  if (drain) {
    pa_operation_cancel(drain);
    pa_operation_unref(drain);
  }
  return ok;
}

}  // namespace tovrin::speech::detail
