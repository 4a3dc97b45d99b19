/*
 * Records from a PulseAudio server and checks both the sound and the reported problem. The monitor
 * of a null sink stands in for the microphone: a file played into the sink comes back as recorded
 * samples. Each test starts a recorder through a helper that counts the samples passed to the
 * listener and turns the status callback into a future, waits for that status, and in most cases
 * ends with Stop, which returns the recording. The server tests choose their server through
 * PULSE_SERVER, which must be set before the start.
 */
#include "scoring/mic_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "../speech/runtime/pulse_test_daemon.h"
#include "pulse_sinks.h"
#include "scoring/recording_file.h"
#include "temp_dir.h"

namespace tovrin::scoring {
namespace {

using namespace std::chrono_literals;

// Starts the recorder and waits for its one status.
class StartedRecorder {
 public:
  explicit StartedRecorder(MicRecorder& recorder) {
    recorder.Start([this](const int16_t*, size_t count) { chunked += count; },
                   [this](const MicStatus& s) { promise_.set_value(s); });
  }
  // Nothing when no status came within the limit.
  std::optional<MicStatus> Status(std::chrono::seconds limit = 10s) {
    if (future_.wait_for(limit) != std::future_status::ready) return std::nullopt;
    // get() uses up the future, so Status and Problem share one answer: a test may call just one
    // of them, once per start.
    return future_.get();
  }
  MicProblem Problem() {
    const std::optional<MicStatus> status = Status();
    // No answer at all counts as Failed here. A test that must tell the two apart asks Status
    // instead.
    return status ? status->problem : MicProblem::Failed;
  }
  // Atomic, so that the listener may add to it from another thread than the one that reads it.
  std::atomic<size_t> chunked = 0;

 private:
  std::promise<MicStatus> promise_;
  // Members are initialised in the order they are declared, so promise_ has to stay above this
  // line.
  std::future<MicStatus> future_ = promise_.get_future();
};

Recording Tone(double seconds, double amplitude) {
  Recording tone;
  for (int i = 0; i < int(seconds * Recording::kRate); ++i)
    tone.samples.push_back(int16_t(amplitude * 32767 * std::sin(2 * M_PI * 440 * i / Recording::kRate)));
  return tone;
}

size_t LoudSamples(const Recording& r) {
  size_t loud = 0;
  for (int16_t s : r.samples) loud += std::abs(s) > 3000;
  return loud;
}

class MicRecorderTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test records from a sink that
  // is not there.
  void SetUp() override { ASSERT_TRUE(sink.loaded()) << "pactl cannot load a null sink"; }
  test::ScopedNullSink sink{"mic"};
  test::TempDir dir;
};

TEST_F(MicRecorderTest, RecordsWhatIsPlayedIntoTheSource) {
  std::string error;
  ASSERT_TRUE(WriteRecordingFile(Tone(1.0, 0.5), dir.File("tone.wav"), &error)) << error;
  MicRecorder recorder(sink.monitor());
  StartedRecorder started(recorder);
  // Playing waits for the status, or the start of the tone could be lost before recording begins.
  const std::optional<MicStatus> status = started.Status();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->problem, MicProblem::None) << status->detail;
  EXPECT_EQ(status->source, sink.monitor());
  ASSERT_TRUE(test::PlayInto(sink.name(), dir.File("tone.wav")));
  std::this_thread::sleep_for(300ms);  // what the server still holds
  const Recording recording = recorder.Stop();
  // The whole tone and nothing twice: its samples above 3000 fill 88 % of its second.
  EXPECT_NEAR(double(LoudSamples(recording)) / Recording::kRate, 0.88, 0.03);
  EXPECT_GE(recording.Seconds(), 1.0);
  EXPECT_TRUE(recording.Level().HeardSound());
  EXPECT_EQ(started.chunked, recording.samples.size()) << "every sample went to the listener too";
}

TEST_F(MicRecorderTest, ASilentSourceGivesSilence) {
  MicRecorder recorder(sink.monitor());
  StartedRecorder started(recorder);
  ASSERT_EQ(started.Problem(), MicProblem::None);
  std::this_thread::sleep_for(500ms);
  const Recording recording = recorder.Stop();
  EXPECT_GT(recording.Seconds(), 0.2);
  EXPECT_FALSE(recording.Level().HeardSound());
}

TEST_F(MicRecorderTest, RecordsAgainAfterAStop) {
  MicRecorder recorder(sink.monitor());
  for (int take = 0; take < 3; ++take) {
    // A new helper for each take, since a promise can be fulfilled only once.
    StartedRecorder started(recorder);
    ASSERT_EQ(started.Problem(), MicProblem::None) << take;
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(recorder.Stop().Seconds(), 0.05) << take;
  }
}

struct ProblemCase {
  const char* name;
  const char* prepare;  // pactl arguments, %s for the sink's name
  bool useMissingSource;
  MicProblem expected;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class MicProblemTest : public MicRecorderTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(MicProblemTest, SaysWhyItCannotRecord) {
  const ProblemCase& c = GetParam();
  if (*c.prepare) {
    std::string args = c.prepare;
    // A prepare that is not empty must contain %s: without it find gives npos and replace throws.
    args.replace(args.find("%s"), 2, sink.name());
    ASSERT_TRUE(test::Run("pactl " + args));
  }
  MicRecorder recorder(c.useMissingSource ? "tovrin_no_such_source" : sink.monitor());
  StartedRecorder started(recorder);
  const std::optional<MicStatus> status = started.Status();
  ASSERT_TRUE(status) << "no answer at all";
  EXPECT_EQ(status->problem, c.expected) << status->detail;
  EXPECT_FALSE(status->detail.empty());
  EXPECT_TRUE(recorder.Stop().samples.empty());
}

// The lambda makes the case name part of the test name, so names must be unique and hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicProblemTest,
    ::testing::Values(ProblemCase{"Missing", "", true, MicProblem::NoSource},
                      ProblemCase{"Muted", "set-source-mute %s.monitor 1", false, MicProblem::Muted},
                      ProblemCase{"VolumeZero", "set-source-volume %s.monitor 0", false, MicProblem::Muted},
                      ProblemCase{"Suspended", "suspend-sink %s 1", false, MicProblem::Suspended}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(MicRecorderServerTest, NoServerIsSaidAtOnce) {
  // Set before the recorder exists and restored after it is gone, so it holds for the recorder's
  // whole life.
  test::ScopedEnv server("PULSE_SERVER", "unix:/nonexistent/tovrin-no-server");
  MicRecorder recorder;
  StartedRecorder started(recorder);
  const std::optional<MicStatus> status = started.Status();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->problem, MicProblem::NoServer) << status->detail;
}

TEST(MicRecorderServerTest, AStalledServerNeitherBlocksNorHangs) {
  test::PulseTestDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.Start(&error)) << error;
  test::ScopedEnv server("PULSE_SERVER", daemon.Server());
  daemon.Stop();
  MicRecorder recorder;
  StartedRecorder started(recorder);
  // Twice the usual limit, to leave the recorder time to give up on the server by itself.
  const std::optional<MicStatus> status = started.Status(20s);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->problem, MicProblem::NoServer) << status->detail;
  EXPECT_TRUE(recorder.Stop().samples.empty());
  daemon.Continue();
}

TEST(MicRecorderServerTest, RecordsTheDefaultSource) {
  test::PulseTestDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.Start(&error)) << error;
  test::ScopedEnv server("PULSE_SERVER", daemon.Server());
  // pactl also follows PULSE_SERVER, so the variable is set first and the new default stays inside
  // the private daemon.
  ASSERT_TRUE(test::Run("pactl set-default-source private_test.monitor"));
  MicRecorder recorder;
  StartedRecorder started(recorder);
  const std::optional<MicStatus> status = started.Status();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->problem, MicProblem::None) << status->detail;
  EXPECT_EQ(status->source, "private_test.monitor");
  std::this_thread::sleep_for(200ms);
  EXPECT_GT(recorder.Stop().Seconds(), 0.05);
}

TEST(MicRecorderServerTest, AServerThatDiesIsConnectedAfreshNextTime) {
  // Made before PULSE_SERVER is set and kept across both servers, so a connection from the first
  // take cannot serve the second.
  MicRecorder recorder;
  {
    test::PulseTestDaemon first;
    std::string error;
    ASSERT_TRUE(first.Start(&error)) << error;
    test::ScopedEnv server("PULSE_SERVER", first.Server());
    StartedRecorder started(recorder);
    ASSERT_EQ(started.Problem(), MicProblem::None);
    recorder.Stop();
  }
  test::PulseTestDaemon second;
  std::string error;
  ASSERT_TRUE(second.Start(&error)) << error;
  test::ScopedEnv server("PULSE_SERVER", second.Server());
  StartedRecorder started(recorder);
  const std::optional<MicStatus> status = started.Status();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->problem, MicProblem::None) << status->detail;
}

}  // namespace
}  // namespace tovrin::scoring
