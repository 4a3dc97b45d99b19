// The heard position worked out from a stream's timing report.

#include "speech/runtime/pulse_clock.h"

#include <gtest/gtest.h>

namespace tovrin::speech::detail {
namespace {

// Feeds single timing reports to HeardFrames and compares the frame it works out, for streams that
// wait, play or have stopped, and for reports whose latency or byte count would lead below zero or
// into the middle of a frame.
constexpr uint32_t kFrameBytes = 4;
constexpr uint32_t kRate = 44100;

struct ClockCase {
  const char* name;
  // In order: bytes read, then sink latency, transport delay and age of the report in
  // microseconds, then whether the stream is playing.
  StreamTiming timing;
  uint64_t heardFrames;
};

class HeardFramesTable : public ::testing::TestWithParam<ClockCase> {};

// The stopped case shows the sum: 44,100 frames less 882 of latency plus 661 of age gives 43,879;
// the transport delay is left out.
TEST_P(HeardFramesTable, GivesTheHeardFrame) {
  EXPECT_EQ(HeardFrames(GetParam().timing, kFrameBytes, kRate), GetParam().heardFrames);
}

// 44100 frames are 176400 bytes; 10 ms are 441 frames.
INSTANTIATE_TEST_SUITE_P(
    Reports, HeardFramesTable,
    ::testing::Values(
        ClockCase{"WaitingToPrebufferStaysAtZero", {0, 30000, 500, 400000, false}, 0},
        ClockCase{"SinkLatencyIsNotHeardYet", {176400, 20000, 0, 0, true}, 44100 - 882},
        ClockCase{"PlayingMovesOnWithTheReportsAge", {176400, 20000, 0, 10000, true}, 44100 - 441},
        ClockCase{"TransportDelayCountsWhilePlaying", {176400, 20000, 10000, 10000, true}, 44100},
        ClockCase{"StoppedStreamFinishesWhatTheSinkHolds", {176400, 20000, 10000, 15000, false}, 44100 - 221},
        ClockCase{"StoppedStreamEndsExactlyOnItsLastFrame", {1764, 20000, 0, 900000, false}, 441},
        ClockCase{"LatencyLargerThanWhatWasHandedGivesZero", {1764, 50000, 0, 0, true}, 0},
        ClockCase{"NegativeReadIndexCountsAsZero", {-4000, 0, 0, 0, false}, 0},
        ClockCase{"PartialFrameBytesDoNotCount", {1766, 0, 0, 0, false}, 441}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::speech::detail
