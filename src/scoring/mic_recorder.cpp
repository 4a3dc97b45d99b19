/*
 * Records a microphone through PulseAudio's threaded main loop as a chain of callbacks. Start
 * resets the recording's state and queues OnBegin, which connects or reuses the open connection;
 * then the source is looked up, a record stream is opened, and OnRead passes the audio to Append
 * until Stop takes the samples away. Report ends the starting phase, with success at the first
 * audio or with the reason for a failure. active_ and reported_ steer the chain, so that an answer
 * which comes too late is dropped. Methods called from outside take the loop's lock; callbacks
 * already run with it held.
 */
#include "scoring/mic_recorder.h"

#include <algorithm>
#include <cstdlib>

namespace tovrin::scoring {

namespace {

constexpr pa_usec_t kFragment = 50 * PA_USEC_PER_MSEC;  // how often audio arrives
constexpr const char* kDefaultSource = "@DEFAULT_SOURCE@";

// Used in messages alone: the connection itself is made with a null server name, which leaves the
// choice to the PulseAudio library.
std::string ServerName() {
  const char* server = std::getenv("PULSE_SERVER");
  return server && *server ? server : "the default server";
}

}  // namespace

const char* MicProblemName(MicProblem problem) {
  switch (problem) {
    case MicProblem::None:
      return "recording";
    case MicProblem::NoServer:
      return "no sound server";
    case MicProblem::NoSource:
      return "no microphone";
    case MicProblem::Muted:
      return "microphone muted";
    case MicProblem::Suspended:
      return "microphone gives no sound";
    case MicProblem::Failed:
      return "recording refused";
  }
  // Reached by a value outside the enumerators; the switch has no default, so a compiler can warn
  // about a case left out.
  return "recording refused";
}

MicRecorder::MicRecorder(std::string source) : source_(std::move(source)) {}

MicRecorder::~MicRecorder() {
  if (!loop_) return;
  // The teardown needs the lock because the loop's thread may be inside a callback. It must be
  // released again before the stop, which waits for that thread to end.
  pa_threaded_mainloop_lock(loop_);
  active_ = false;
  CancelTimer();
  CloseStream();
  CloseContext();
  pa_threaded_mainloop_unlock(loop_);
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

// The thread is made at the first Start, not in the constructor. A failed attempt leaves loop_
// null, so the next Start tries again, and Stop and the destructor have nothing to undo.
bool MicRecorder::EnsureLoop() {
  if (loop_) return true;
  loop_ = pa_threaded_mainloop_new();
  if (loop_ && pa_threaded_mainloop_start(loop_) == 0) return true;
  if (loop_) pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
  return false;
}

void MicRecorder::Start(Chunk chunk, Started started) {
  if (!EnsureLoop()) {
    if (started) started({MicProblem::NoServer, "cannot start the PulseAudio client", {}});
    return;
  }
  pa_threaded_mainloop_lock(loop_);
  // The previous recording's timer and stream go before its callbacks are replaced, so no old
  // audio can reach the new chunk_. The context stays open for reuse.
  CancelTimer();
  CloseStream();
  samples_.clear();
  chunk_ = std::move(chunk);
  started_ = std::move(started);
  active_ = true;
  reported_ = false;
  // The rest happens on the loop's thread, so every callback comes from there.
  pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &MicRecorder::OnBegin, this);
  pa_threaded_mainloop_unlock(loop_);
}

Recording MicRecorder::Stop() {
  Recording recording;
  if (!loop_) return recording;
  pa_threaded_mainloop_lock(loop_);
  // Holding the lock means no callback is running, and clearing active_ makes an OnBegin or a
  // source answer still on its way do nothing. The connection is kept for the next Start.
  active_ = false;
  CancelTimer();
  CloseStream();
  recording.samples = std::move(samples_);
  samples_.clear();
  chunk_ = nullptr;
  started_ = nullptr;
  pa_threaded_mainloop_unlock(loop_);
  return recording;
}

void MicRecorder::OnBegin(pa_mainloop_api*, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  // Stop or another Start may have run since this call was queued.
  if (!r->active_ || r->reported_ || r->stream_) return;
  // Having no context counts as a failed one, so the first recording and one after a broken
  // connection both go through Connect.
  const pa_context_state_t state = r->context_ ? pa_context_get_state(r->context_) : PA_CONTEXT_FAILED;
  if (state == PA_CONTEXT_READY)
    r->FindSource();
  else if (!PA_CONTEXT_IS_GOOD(state))
    r->Connect();
  // else: still connecting; OnContextState goes on from there.
}

void MicRecorder::Connect() {
  CloseContext();
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tovrin");
  if (!context_) return Report(MicProblem::NoServer, "cannot create a PulseAudio context");
  pa_context_set_state_callback(context_, &MicRecorder::OnContextState, this);
  // The timer is created through context_, so it can be armed only once the context exists.
  ArmTimer(kAnswerTimeout);
  // NOAUTOSPAWN: a missing server must fail, not start one behind the user's back.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    Report(MicProblem::NoServer,
           "no sound server answers at " + ServerName() + ": " + pa_strerror(pa_context_errno(context_)));
}

void MicRecorder::OnContextState(pa_context* context, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  const pa_context_state_t state = pa_context_get_state(context);
  // A connection lost after Started was called changes nothing here; the samples gathered so far
  // wait for Stop.
  if (!r->active_ || r->reported_) return;
  if (state == PA_CONTEXT_READY && !r->stream_)
    r->FindSource();
  else if (!PA_CONTEXT_IS_GOOD(state))
    r->Report(MicProblem::NoServer,
              "no sound server answers at " + ServerName() + ": " + pa_strerror(pa_context_errno(context)));
}

void MicRecorder::FindSource() {
  // Replaces the connection's timer, so the lookup gets a full timeout of its own.
  ArmTimer(kAnswerTimeout);
  const char* name = source_.empty() ? kDefaultSource : source_.c_str();
  pa_operation* op = pa_context_get_source_info_by_name(context_, name, &MicRecorder::OnSourceInfo, this);
  if (!op)
    return Report(MicProblem::Failed,
                  std::string("cannot ask for the source: ") + pa_strerror(pa_context_errno(context_)));
  // Gives up our reference, not the request: OnSourceInfo is still called.
  pa_operation_unref(op);
}

void MicRecorder::OnSourceInfo(pa_context*, const pa_source_info* info, int, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  // A successful lookup calls back twice, with the source and then with a null info as end mark.
  // By the second call either stream_ is set or a problem was reported, so the end mark isn't
  // mistaken for a missing source.
  if (!r->active_ || r->reported_ || r->stream_) return;
  if (!info) {  // the end of the list, with no source in it, or an error
    r->Report(MicProblem::NoSource, r->source_.empty() ? "the sound server has no default source"
                                                       : "the sound server has no source " + r->source_);
    return;
  }
  // The name the server resolved, so messages show the real source even when the default one was
  // asked for. It is copied because info is valid only during the callback.
  r->sourceName_ = info->name;
  if (info->mute || pa_cvolume_max(&info->volume) == PA_VOLUME_MUTED)
    return r->Report(MicProblem::Muted, "the source " + r->sourceName_ + " is muted");
  r->OpenStream(info->name);
}

void MicRecorder::OpenStream(const char* sourceName) {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, Recording::kRate, 1};
  stream_ = pa_stream_new(context_, "Tovrin repetition", &spec, nullptr);
  if (!stream_)
    return Report(MicProblem::Failed,
                  std::string("cannot create a record stream: ") + pa_strerror(pa_context_errno(context_)));
  pa_stream_set_state_callback(stream_, &MicRecorder::OnStreamState, this);
  pa_stream_set_read_callback(stream_, &MicRecorder::OnRead, this);
  pa_buffer_attr attr;
  // The value -1 leaves a field to the server; fragsize alone is chosen here. At 16 kHz mono with
  // 2-byte samples, 50 ms make 16000 * 2 * 0.05 = 1600 bytes.
  attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kFragment, &spec));
  // One timer covers both opening the stream and waiting for its first audio; OnTimeout tells the
  // two apart by the stream's state.
  ArmTimer(kFirstSoundTimeout);
  if (pa_stream_connect_record(stream_, sourceName, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
    Report(MicProblem::Failed,
           std::string("cannot record from ") + sourceName + ": " + pa_strerror(pa_context_errno(context_)));
}

void MicRecorder::OnStreamState(pa_stream* stream, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  if (!r->active_ || r->reported_ || PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) return;
  r->Report(MicProblem::Failed,
            "the server ended the record stream: " + std::string(pa_strerror(pa_context_errno(r->context_))));
}

void MicRecorder::OnRead(pa_stream* stream, size_t, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  // Drains every fragment that is ready. A peek with zero bytes means an empty buffer and must not
  // be dropped, whereas a hole has a size and must be, or the loop would meet it again.
  while (pa_stream_readable_size(stream) > 0) {
    const void* data = nullptr;
    size_t bytes = 0;
    if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
    // A hole (data null) is audio the server lost: nothing to keep.
    if (data) r->Append(static_cast<const int16_t*>(data), bytes / sizeof(int16_t));
    pa_stream_drop(stream);
  }
}

void MicRecorder::Append(const int16_t* samples, size_t count) {
  if (!active_) return;
  // The first audio is what proves the recording works, so Started is called before the first
  // Chunk.
  if (!reported_) Report(MicProblem::None, "recording from " + sourceName_);
  const size_t limit = size_t(kMaxSeconds * Recording::kRate);
  // Keeps what still fits: at 16 kHz the limit is 120 * 16000 = 1,920,000 samples, so with
  // 1,919,900 held a fragment of 800 is cut to 100. The inner min keeps the unsigned subtraction
  // from wrapping. chunk_ gets the same shortened count.
  count = std::min(count, limit - std::min(limit, samples_.size()));
  if (count == 0) return;
  samples_.insert(samples_.end(), samples, samples + count);
  if (chunk_) chunk_(samples, count);
}

// The first outcome wins and later ones are ignored, which keeps Started to one call per Start. On
// a problem the stream is closed first, so no audio follows the bad news.
void MicRecorder::Report(MicProblem problem, std::string detail) {
  if (reported_) return;
  reported_ = true;
  CancelTimer();
  if (problem != MicProblem::None) CloseStream();
  if (started_) started_({problem, std::move(detail), sourceName_});
}

void MicRecorder::OnTimeout(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self) {
  auto* r = static_cast<MicRecorder*>(self);
  // The event is freed and forgotten before Report runs, since its CancelTimer would otherwise
  // free it a second time.
  api->time_free(event);
  r->timer_ = nullptr;
  if (!r->active_ || r->reported_) return;
  // A ready stream that brought no audio points at the source; any earlier stage means the server
  // left a request unanswered.
  if (r->stream_ && pa_stream_get_state(r->stream_) == PA_STREAM_READY)
    r->Report(MicProblem::Suspended, "the source " + r->sourceName_ + " gives no sound (it is suspended)");
  else
    r->Report(MicProblem::NoServer, "the sound server at " + ServerName() + " does not answer");
}

// Holds at most one timer, so each new stage replaces the wait of the one before. The deadline is
// an absolute time on PulseAudio's own clock.
void MicRecorder::ArmTimer(pa_usec_t usec) {
  CancelTimer();
  timer_ = pa_context_rttime_new(context_, pa_rtclock_now() + usec, &MicRecorder::OnTimeout, this);
}

void MicRecorder::CancelTimer() {
  if (!timer_) return;
  pa_threaded_mainloop_get_api(loop_)->time_free(timer_);
  timer_ = nullptr;
}

void MicRecorder::CloseStream() {
  if (!stream_) return;
  // The callbacks go first, or the disconnect would reach OnStreamState and a wanted close could
  // be reported as a failure.
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_set_read_callback(stream_, nullptr, nullptr);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void MicRecorder::CloseContext() {
  if (!context_) return;
  // Detached first for the same reason as in CloseStream: our own disconnect must not look like a
  // lost server.
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

}  // namespace tovrin::scoring
