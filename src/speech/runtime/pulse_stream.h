#pragma once
// Opening the playback stream and the few stream requests, some of which
// wait (a bounded time) for the server's answer. Private to the runtime.

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <optional>
#include <string>

#include "speech/runtime/pulse_connection.h"

namespace tovrin::speech::detail {

// All called with the loop locked.
// A connected 44,100 Hz s16le stereo stream with a small target buffer, or
// null with a readable reason.
pa_stream* OpenPlaybackStream(PulseConnection& conn, uint32_t rate, uint32_t channels, std::string* error);
void ClosePlaybackStream(pa_stream* stream);
bool StreamBroken(PulseConnection& conn, pa_stream* stream);

// Asks the server to pause or resume the stream, without waiting.
void RequestCork(PulseConnection& conn, pa_stream* stream, bool paused);
// Drops the queued audio; gives the server's write position in bytes
// afterwards, when it is known.
std::optional<uint64_t> FlushStream(PulseConnection& conn, pa_stream* stream);
// Asks for a fresh timing report; UpdateTiming also waits for it.
pa_operation* RequestTiming(PulseConnection& conn, pa_stream* stream);
bool UpdateTiming(PulseConnection& conn, pa_stream* stream);
// Starts a drain; the operation ends when the server has played the queue.
pa_operation* StartDrain(PulseConnection& conn, pa_stream* stream);

}  // namespace tovrin::speech::detail
