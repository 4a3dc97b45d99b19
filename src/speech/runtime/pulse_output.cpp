// PulseOutput's calls: opening and closing the stream, pausing, flushing,
// and the probes of the server.
#include "speech/runtime/pulse_output.h"

#include <algorithm>
#include <mutex>

#include "speech/runtime/pulse_output_impl.h"

namespace tovrin::speech::detail {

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
