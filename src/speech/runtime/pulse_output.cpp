#include "speech/runtime/pulse_output.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "speech/runtime/output_format.h"
#include "speech/runtime/pulse_clock.h"
#include "speech/runtime/pulse_connection.h"
#include "speech/runtime/pulse_stream.h"
#include "speech/runtime/wakeable_sleep.h"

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
constexpr pa_usec_t kTimingRequestGap = 5 * PA_USEC_PER_MSEC;  // while starting
constexpr pa_usec_t kTimingRefresh = 200 * PA_USEC_PER_MSEC;    // while playing
constexpr pa_usec_t kStaleReport = 1 * PA_USEC_PER_SEC;         // the clock no longer goes on from it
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

struct PulseOutput::Impl {
  // Open and Close take it exclusively; everything else shares it, so the
  // connection cannot vanish under a waiting Write or a polling reader.
  mutable std::shared_mutex life;
  std::unique_ptr<PulseConnection> conn;
  pa_stream* stream = nullptr;
  std::atomic<bool> aborted{false};
  std::atomic<bool> closing{false};
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> played{0};
  std::atomic<uint64_t> maxLead{kOutputRate / 2};
  // Where Write and Drain sleep: the loop's own signal would wake them at
  // every server request and timing report.
  WakeableSleep sleep;
  // Under the loop lock:
  bool corked = false;
  pa_operation* timingRequest = nullptr;
  pa_operation* resumeTiming = nullptr;  // the first report after a resume
  pa_usec_t lastTimingRequest = 0;
  pa_usec_t restartedAt = 0;  // when audio came after everything had been heard
  // How far this stream's frame numbers run ahead of the server's: a flush
  // can leave the clock a little past the server's write position.
  uint64_t aheadOfServer = 0;
  std::string failure;
  // Frames accepted by Write that the server has no room for yet; fed to it
  // as room appears, so the caller may run up to maxLead ahead of what is
  // heard instead of the server's small buffer.
  std::vector<int16_t> queued;
  size_t queuedAt = 0;  // first sample of queued not yet handed on

  bool Usable() const { return conn && stream; }
  bool Stopped() const { return aborted || closing || StreamBroken(*conn, stream); }
  void Wake() { sleep.Wake(); }
  void SleepLocked(uint64_t ticket, pa_usec_t usec);  // loop locked; lets it go meanwhile
  uint64_t Clock();                // loop locked
  bool AwaitingResume();           // loop locked
  bool Playing();                  // loop locked: the latest report says so
  bool GiveUp(const char* what);   // loop locked; false, with the failure noted
  void AskTiming(bool playing);    // loop locked
  void DropTimingRequest();
  uint64_t Room();                 // loop locked
  uint64_t Block() const { return std::clamp<uint64_t>(maxLead / 2, 1, kBlockFrames); }
  size_t QueuedFrames() const { return (queued.size() - queuedAt) / kOutputChannels; }
  void Feed();                     // loop locked
  void Queue(const int16_t* data, size_t frames);  // loop locked
  void DropQueued();               // loop locked
  static void OnWritable(pa_stream*, size_t, void* self);
  bool WriteLocked(const int16_t* data, size_t frames);
  bool DrainLocked();
  void CloseLocked();
};

void PulseOutput::Impl::SleepLocked(uint64_t ticket, pa_usec_t usec) {
  pa_threaded_mainloop_unlock(conn->Loop());
  sleep.SleepFor(ticket, std::chrono::microseconds(usec));
  pa_threaded_mainloop_lock(conn->Loop());
}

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

bool PulseOutput::Impl::GiveUp(const char* what) {
  if (aborted || closing) return false;
  if (StreamBroken(*conn, stream))
    failure = "the connection to the sound server at " + PulseServerName() + " was lost " + what + ": " +
              conn->ErrorText();
  else
    failure = "the sound server at " + PulseServerName() + " stopped answering " + what;
  return false;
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

void PulseOutput::Impl::CloseLocked() {
  if (conn && stream) {
    PulseLock loopLock(conn->Loop());
    DropTimingRequest();
    DropQueued();
    ClosePlaybackStream(stream);
  }
  stream = nullptr;
  conn.reset();
  corked = false;
}

PulseOutput::PulseOutput() : impl_(std::make_unique<Impl>()) {}

PulseOutput::~PulseOutput() { Close(); }

bool PulseOutput::ServerAvailable(std::string* sinkName, std::string* error) {
  PulseConnection conn;
  if (!conn.Connect("Tovrin probe", error)) return false;
  struct Answer {
    PulseConnection* conn;
    std::string name;
  } answer{&conn, {}};
  PulseLock lock(conn.Loop());
  auto onInfo = [](pa_context*, const pa_server_info* info, void* data) {
    auto* a = static_cast<Answer*>(data);
    if (info && info->default_sink_name) a->name = info->default_sink_name;
    a->conn->Signal();
  };
  pa_operation* op = pa_context_get_server_info(conn.Context(), onInfo, &answer);
  if (!conn.WaitOperation(op, PulseConnection::kConnectTimeout)) {
    if (error) *error = "the sound server at " + PulseServerName() + " does not answer: " + conn.ErrorText();
    return false;
  }
  if (sinkName) *sinkName = answer.name;
  return true;
}

bool PulseOutput::ServerRefusesAtOnce(std::string* error) { return PulseConnection::RefusedAtOnce(error); }

bool PulseOutput::Open(std::string* error) {
  {
    std::unique_lock lock(impl_->life);
    impl_->CloseLocked();
    impl_->aborted = false;
    impl_->closing = false;
    impl_->written = 0;
    impl_->played = 0;
    impl_->restartedAt = 0;
    impl_->aheadOfServer = 0;
    impl_->failure.clear();
  }
  // The waits for the server happen on a connection nobody else sees yet.
  auto conn = std::make_unique<PulseConnection>();
  if (!conn->Connect("Tovrin", error)) return false;
  pa_stream* stream = nullptr;
  {
    PulseLock loopLock(conn->Loop());
    stream = OpenPlaybackStream(*conn, kOutputRate, kOutputChannels, error);
  }
  if (!stream) return false;
  std::unique_lock lock(impl_->life);
  impl_->CloseLocked();
  impl_->conn = std::move(conn);
  impl_->stream = stream;
  PulseLock loopLock(impl_->conn->Loop());
  pa_stream_set_write_callback(stream, &Impl::OnWritable, impl_.get());
  return true;
}

bool PulseOutput::IsOpen() const {
  std::shared_lock lock(impl_->life);
  if (!impl_->Usable()) return false;
  PulseLock loopLock(impl_->conn->Loop());
  // A server that stopped answering may take what it was sent, or a flush
  // it was sent, long after the stream gave up: its positions no longer
  // match ours, and audio written on would wait for a clock that never moves.
  return !StreamBroken(*impl_->conn, impl_->stream) && impl_->failure.empty();
}

void PulseOutput::Close() {
  impl_->closing = true;
  impl_->Wake();
  std::unique_lock lock(impl_->life);
  impl_->CloseLocked();
}

bool PulseOutput::Write(const int16_t* interleaved, size_t frames) {
  std::shared_lock lock(impl_->life);
  if (!impl_->Usable()) return false;
  PulseLock loopLock(impl_->conn->Loop());
  return impl_->WriteLocked(interleaved, frames);
}

void PulseOutput::SetMaxLead(uint64_t maxLeadFrames) {
  impl_->maxLead = std::max<uint64_t>(maxLeadFrames, 1);
  impl_->Wake();
}

uint64_t PulseOutput::WrittenFrames() const { return impl_->written; }

uint64_t PulseOutput::PlayedFrames() const {
  std::shared_lock lock(impl_->life);
  if (!impl_->Usable()) return impl_->played;
  PulseLock loopLock(impl_->conn->Loop());
  return impl_->Clock();
}

void PulseOutput::Cork(bool paused) {
  std::shared_lock lock(impl_->life);
  if (!impl_->Usable()) return;
  PulseLock loopLock(impl_->conn->Loop());
  if (paused == impl_->corked) return;
  if (paused) impl_->Clock();  // take in what played until now
  RequestCork(*impl_->conn, impl_->stream, paused);
  impl_->corked = paused;
  if (!paused) {
    impl_->DropTimingRequest();
    impl_->resumeTiming = RequestTiming(*impl_->conn, impl_->stream);
  }
  impl_->Wake();
}

void PulseOutput::Flush() {
  std::shared_lock lock(impl_->life);
  impl_->aborted = false;
  if (!impl_->Usable()) return;
  PulseLock loopLock(impl_->conn->Loop());
  impl_->DropQueued();
  const std::optional<uint64_t> writeIndex = FlushStream(*impl_->conn, impl_->stream);
  const uint64_t played = impl_->Clock();
  // New audio goes in at the server's write position; what the sink already
  // holds from before still plays, so that position can be a little ahead.
  // A clock estimated past it keeps its frames: the numbers move on from
  // there, that much ahead of the server's.
  const uint64_t at = writeIndex ? *writeIndex / kFrameBytes + impl_->aheadOfServer : played;
  if (at < played) impl_->aheadOfServer += played - at;
  impl_->written = std::max(at, played);
  impl_->Wake();
}

bool PulseOutput::Drain() {
  std::shared_lock lock(impl_->life);
  if (!impl_->Usable()) return false;
  PulseLock loopLock(impl_->conn->Loop());
  return impl_->DrainLocked();
}

std::string PulseOutput::Failure() const {
  std::shared_lock lock(impl_->life);
  if (!impl_->conn) return impl_->failure;
  PulseLock loopLock(impl_->conn->Loop());
  return impl_->failure;
}

void PulseOutput::Abort() {
  impl_->aborted = true;
  impl_->Wake();
}

}  // namespace tovrin::speech::detail
