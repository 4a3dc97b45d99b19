/*
 * Opens, watches and closes one PulseAudio playback stream and sends it the cork, flush, timing
 * and drain requests of the output. The functions run with the loop locked; the callbacks do
 * nothing but signal the connection, so a waiter wakes and reads the stream's state again for
 * itself. Opening, flushing and UpdateTiming wait for the server up to a time limit, while
 * RequestCork, RequestTiming and StartDrain return at once.
 */
#include "speech/runtime/pulse_stream.h"

namespace tovrin::speech::detail {

namespace {

constexpr pa_usec_t kTargetBuffer = 100 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kRequestTimeout = 2 * PA_USEC_PER_SEC;

// The callbacks carry no result to the waiter: a signal only means that something may have
// changed.
void OnStreamEvent(pa_stream*, void* conn) { static_cast<PulseConnection*>(conn)->Signal(); }
void OnWritable(pa_stream*, size_t, void* conn) { static_cast<PulseConnection*>(conn)->Signal(); }
void OnSuccess(pa_stream*, int, void* conn) { static_cast<PulseConnection*>(conn)->Signal(); }

// Any signal can end a wait early, so each turn reads the state afresh and sleeps only for what is
// left of the two seconds. READY is tested before the deadline, so a stream that became ready late
// still counts.
bool WaitStreamReady(PulseConnection& conn, pa_stream* stream) {
  const pa_usec_t deadline = pa_rtclock_now() + kRequestTimeout;
  for (;;) {
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) return true;
    if (!PA_STREAM_IS_GOOD(state) || conn.Failed()) return false;
    const pa_usec_t now = pa_rtclock_now();
    // pa_usec_t is unsigned: without this test, deadline - now would wrap to an enormous wait.
    if (now >= deadline) return false;
    conn.WaitAtMost(deadline - now);
  }
}

// At 44,100 Hz 16-bit stereo, 100 ms is 17,640 bytes. The fields set to -1 leave the choice to the
// server, prebuf included, so playback does not start with the first frame; WriteLocked triggers a
// stream whose lead stays too short.
pa_buffer_attr SmallBuffer(const pa_sample_spec& spec) {
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetBuffer, &spec));
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(-1);
  return attr;
}

}  // namespace

pa_stream* OpenPlaybackStream(PulseConnection& conn, uint32_t rate, uint32_t channels, std::string* error) {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, static_cast<uint8_t>(channels)};
  pa_stream* stream = pa_stream_new(conn.Context(), "Tovrin speech", &spec, nullptr);
  if (!stream) {
    if (error) *error = "cannot create a playback stream: " + conn.ErrorText();
    return nullptr;
  }
  // Set before connecting, since WaitStreamReady sleeps until the state callback signals.
  pa_stream_set_state_callback(stream, &OnStreamEvent, &conn);
  pa_stream_set_write_callback(stream, &OnWritable, &conn);
  pa_stream_set_latency_update_callback(stream, &OnStreamEvent, &conn);
  const pa_buffer_attr attr = SmallBuffer(spec);
  // No automatic timing updates: they follow every write with a round trip
  // or two; the output asks for reports itself.
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0 ||
      !WaitStreamReady(conn, stream)) {
    // The reason is read before the stream is closed, so that closing cannot change the error it
    // reports.
    if (error) *error = "cannot open a playback stream at " + PulseServerName() + ": " + conn.ErrorText();
    ClosePlaybackStream(stream);
    return nullptr;
  }
  return stream;
}

// The callbacks go first, so that the state change from disconnecting no longer reaches conn. The
// disconnect is skipped for a stream that has already failed or ended, but the reference is
// dropped either way.
void ClosePlaybackStream(pa_stream* stream) {
  if (!stream) return;
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  pa_stream_set_write_callback(stream, nullptr, nullptr);
  pa_stream_set_latency_update_callback(stream, nullptr, nullptr);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) pa_stream_disconnect(stream);
  pa_stream_unref(stream);
}

// A stream that is still connecting counts as broken too, as only READY passes. The null test must
// stay first, because the state query needs a stream.
bool StreamBroken(PulseConnection& conn, pa_stream* stream) {
  return !stream || conn.Failed() || pa_stream_get_state(stream) != PA_STREAM_READY;
}

void RequestCork(PulseConnection& conn, pa_stream* stream, bool paused) {
  // Dropping the reference does not cancel the request; OnSuccess still signals when the answer
  // comes.
  if (pa_operation* op = pa_stream_cork(stream, paused ? 1 : 0, &OnSuccess, &conn)) pa_operation_unref(op);
}

// An empty result does not prove that the audio is still queued: the flush may have succeeded and
// only the timing report failed.
std::optional<uint64_t> FlushStream(PulseConnection& conn, pa_stream* stream) {
  if (!conn.WaitOperation(pa_stream_flush(stream, &OnSuccess, &conn), kRequestTimeout)) return std::nullopt;
  // The write index is stale after a flush until fresh timing info arrives.
  if (!UpdateTiming(conn, stream)) return std::nullopt;
  const pa_timing_info* info = pa_stream_get_timing_info(stream);
  if (!info || info->write_index_corrupt || info->write_index < 0) return std::nullopt;
  return static_cast<uint64_t>(info->write_index);
}

// The caller owns the returned operation, which is null when the request could not be sent.
pa_operation* RequestTiming(PulseConnection& conn, pa_stream* stream) {
  return pa_stream_update_timing_info(stream, &OnSuccess, &conn);
}

bool UpdateTiming(PulseConnection& conn, pa_stream* stream) {
  return conn.WaitOperation(RequestTiming(conn, stream), kRequestTimeout);
}

// The caller must release the operation; DrainLocked cancels it first, so that OnSuccess is not
// called after it has stopped waiting.
pa_operation* StartDrain(PulseConnection& conn, pa_stream* stream) {
  return pa_stream_drain(stream, &OnSuccess, &conn);
}

}  // namespace tovrin::speech::detail
