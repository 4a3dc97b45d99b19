// PulseOutput without a sound server, and with one that dies mid-stream.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "pulse_test_audio.h"
#include "pulse_test_daemon.h"
#include "speech/runtime/output_format.h"
#include "speech/runtime/pulse_output.h"

namespace tovrin::test {
namespace {

using speech::detail::kOutputRate;
using speech::detail::PulseOutput;
// Checks that PulseOutput fails with a result instead of hanging, first when no server can be
// reached and then when the server is killed under a blocked call. PULSE_SERVER steers each case
// and is set before Open. The death tests run a daemon of their own, block a second thread in
// Write or Drain, kill the daemon and then try every later call.
constexpr size_t kRate = kOutputRate;

struct NoServerCase {
  const char* name;
  const char* server;
};

class PulseOutputNoServer : public ::testing::TestWithParam<NoServerCase> {};

TEST_P(PulseOutputNoServer, OpenFailsWithAReasonAndNothingBlocks) {
  ScopedEnv env("PULSE_SERVER", GetParam().server);
  PulseOutput out;
  std::string error;
  EXPECT_FALSE(out.Open(&error));
  EXPECT_NE(error.find(std::string("no sound server answers at ") + GetParam().server + ": "), std::string::npos)
      << error;
  EXPECT_FALSE(out.IsOpen());
  // 441 frames are 10 ms. Open has failed, yet each call below must still return.
  const std::vector<int16_t> pattern = Pattern(441, 1000);
  EXPECT_FALSE(out.Write(pattern.data(), 441));
  EXPECT_FALSE(out.Drain());
  EXPECT_EQ(out.PlayedFrames(), 0u);
  // Neither call returns a result, so the check is that they come back at all without a stream.
  out.Cork(true);
  out.Flush();
  // A preset value shows that a failed probe leaves the name alone and fills in only the error.
  std::string sink = "untouched", probeError;
  EXPECT_FALSE(PulseOutput::ServerAvailable(&sink, &probeError));
  EXPECT_FALSE(probeError.empty());
  EXPECT_EQ(sink, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Servers, PulseOutputNoServer,
                         ::testing::Values(NoServerCase{"MissingSocket", "unix:/nonexistent/native"},
                                           NoServerCase{"RefusedTcpPort", "tcp:127.0.0.1:1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PulseOutputServer, ServerAvailableNamesTheDefaultSink) {
  const char* sink = std::getenv("TOVRIN_TEST_SINK");
  ASSERT_NE(sink, nullptr) << "run inside scripts/with-test-env";
  std::string name, error;
  EXPECT_TRUE(PulseOutput::ServerAvailable(&name, &error)) << error;
  EXPECT_EQ(name, sink);
}

struct DeathCase {
  const char* name;
  bool drain;  // the server dies during Drain, else during Write
};

class PulseOutputServerDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(PulseOutputServerDeath, BlockedCallReturnsFalseAndLaterCallsFail) {
  // Started for this test alone, so killing it leaves the environment's shared daemon running for
  // the others.
  PulseTestDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.Start(&error)) << error;
  ScopedEnv env("PULSE_SERVER", daemon.Server());
  PulseOutput out;
  ASSERT_TRUE(out.Open(&error)) << error;
  // Five seconds of sound: far more than is played by the time of the kill, so Write still has
  // most of it to hand over.
  const std::vector<int16_t> pattern = Pattern(kRate * 5, 1000);
  if (GetParam().drain) {
    // Drain needs something to wait for, so one second is queued first.
    ASSERT_TRUE(out.Write(pattern.data(), kRate));
  }
  // -1 stands for a call that has not returned; 0 and 1 are its false and true.
  std::atomic<int> result{-1};
  std::thread blocked([&] {
    result = (GetParam().drain ? out.Drain() : out.Write(pattern.data(), pattern.size() / 2)) ? 1 : 0;
  });
  // Killing only after 100 ms have been heard puts the death in the middle of playback and not
  // during start-up.
  ASSERT_TRUE(WaitUntil([&] { return out.PlayedFrames() > kRate / 10; }));
  daemon.Kill();
  blocked.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_FALSE(out.Write(pattern.data(), 441));
  EXPECT_FALSE(out.Drain());
  const uint64_t played = out.PlayedFrames();
  out.Cork(true);
  out.Flush();
  // Cork and Flush on a dead stream must not move the clock back.
  EXPECT_GE(out.PlayedFrames(), played);
  out.Close();
}

INSTANTIATE_TEST_SUITE_P(Calls, PulseOutputServerDeath,
                         ::testing::Values(DeathCase{"DuringWrite", false}, DeathCase{"DuringDrain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::test
