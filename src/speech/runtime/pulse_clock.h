#pragma once
// The heard position of a playback stream from the server's timing report.
// pa_stream_get_time() keeps counting while a stream waits to prebuffer, so
// the position is worked out here from the report itself. Private to the runtime.

#include <cstdint>

namespace tovrin::speech::detail {

struct StreamTiming {
  int64_t readIndexBytes = 0;  // handed from the stream to the sink
  uint64_t sinkUsec = 0;       // still in the sink, not yet heard
  uint64_t transportUsec = 0;  // age of the report when it arrived
  uint64_t ageUsec = 0;        // time since the report was current
  bool playing = false;        // the server was taking data from the stream
};

// Frames of the stream heard by now: what reached the sink minus what the
// sink still holds, moved on by the time since the report. A stream that is
// not playing can at most finish what the sink already holds.
uint64_t HeardFrames(const StreamTiming& timing, uint32_t frameBytes, uint32_t rate);

}  // namespace tovrin::speech::detail
