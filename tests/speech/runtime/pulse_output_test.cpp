// PulseOutput against the test environment's daemon: what is written is what
// the null sink's monitor records, and the clock follows it.

#include "speech/runtime/output_format.h"
#include "speech/runtime/pulse_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

#include "monitor_recorder.h"
#include "pulse_test_audio.h"

namespace tovrin::test {
namespace {

using speech::detail::kOutputRate;
using speech::detail::PulseOutput;
// Compares what PulseOutput is given with what the null sink's monitor records, sample for sample,
// and watches its counts of written and played frames meanwhile. The fixture starts the recorder
// before it opens the output, so the first frame is caught as well. Tests that need a blocked call
// run it on a second thread and steer the output from the first with Cork, Abort, Flush or
// SetMaxLead. RecordedSound comes last in a test, since it stops the recorder.
constexpr size_t kRate = kOutputRate;

// Counts in frames and copies two samples for each; the vector must hold at least that many.
std::vector<int16_t> Head(const std::vector<int16_t>& samples, size_t frames) {
  return {samples.begin(), samples.begin() + static_cast<ptrdiff_t>(frames * 2)};
}

class PulseOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    ASSERT_TRUE(out.Open(&error)) << error;
  }
  // The recorded sound without the silence around it, once it has ended.
  std::vector<int16_t> RecordedSound() {
    // A tenth of a second of silence after sound counts as the end. The recorder is stopped only
    // then, so the tail is not cut off.
    EXPECT_TRUE(recorder.WaitForSoundThenSilence(kRate / 10, std::chrono::seconds(10)));
    recorder.Stop();
    return SoundOnly(recorder.Samples());
  }
  // Writes on a thread of its own, as the voice does.
  std::thread WriteInBackground(const std::vector<int16_t>& samples, std::atomic<int>* result) {
    // The thread holds the samples by reference and the result by pointer, so both must outlive
    // the join.
    return std::thread([this, &samples, result] { *result = out.Write(samples.data(), samples.size() / 2) ? 1 : 0; });
  }

  MonitorRecorder recorder;
  PulseOutput out;
};

struct ChunkCase {
  const char* name;
  size_t frames;
  size_t chunk;
};

class PulseOutputChunks : public PulseOutputTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(PulseOutputChunks, MonitorRecordsExactlyWhatWasWrittenAfterTheWrite) {
  const auto [name, frames, chunk] = GetParam();
  const std::vector<int16_t> pattern = Pattern(frames, 1000);
  Pause(50);
  const size_t framesBeforeWrite = recorder.Frames();
  std::atomic<bool> polling{true}, clockWentBack{false}, clockPassedWritten{false};
  std::thread poller([&] {
    uint64_t last = 0;
    while (polling) {
      // Written is read before played, and the writer may add a chunk in between. Hence the check
      // below reads written again: with 441 at first, 500 played and 882 on the second read,
      // nothing is wrong.
      const uint64_t written = out.WrittenFrames(), played = out.PlayedFrames();
      if (played < last) clockWentBack = true;
      if (played > std::max(written, out.WrittenFrames())) clockPassedWritten = true;
      last = played;
      Pause(2);
    }
  });
  // The last chunk takes what is left: 22,051 frames in chunks of 1,000 are 22 full ones and one
  // of 51.
  for (size_t f = 0; f < frames; f += chunk)
    ASSERT_TRUE(out.Write(pattern.data() + 2 * f, std::min(chunk, frames - f)));
  EXPECT_TRUE(out.Drain());
  // After Drain the clock must stand exactly on the last frame, not merely near it.
  EXPECT_EQ(out.PlayedFrames(), frames);
  polling = false;
  poller.join();
  EXPECT_EQ(out.WrittenFrames(), frames);
  EXPECT_FALSE(clockWentBack);
  EXPECT_FALSE(clockPassedWritten);
  // A recording without sound gives 0 here and fails, since frames were recorded during the pause
  // before the write.
  EXPECT_GE(recorder.FirstSoundFrame().value_or(0), framesBeforeWrite);
  EXPECT_EQ(RecordedSound(), pattern);
}

INSTANTIATE_TEST_SUITE_P(Writes, PulseOutputChunks,
                         ::testing::Values(ChunkCase{"OneWrite", kRate / 2, kRate / 2},
                                           ChunkCase{"TenMsChunks", kRate / 2, 441},
                                           ChunkCase{"OddChunks", kRate / 2 + 1, 1000},
                                           ChunkCase{"ShorterThanTheBuffer", 441, 441}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PulseOutputTest, CorkFreezesTheClockSilencesAndResumesWithoutLoss) {
  const std::vector<int16_t> pattern = Pattern(kRate * 2, 1000);
  std::atomic<int> written{-1};
  std::thread writer = WriteInBackground(pattern, &written);
  // 200 ms have been heard and most of the two seconds are still to come, so the cork falls in the
  // middle of the write.
  ASSERT_TRUE(WaitUntil([&] { return out.PlayedFrames() > kRate / 5; }));
  out.Cork(true);
  Pause(200);  // the sink plays out what it already holds
  const uint64_t frozen = out.PlayedFrames();
  const size_t silentFrom = recorder.Frames();
  Pause(300);
  EXPECT_EQ(out.PlayedFrames(), frozen);
  EXPECT_EQ(written, -1) << "Write must keep blocking while corked";
  // Waits for another 200 ms of recording, so the silence check below has frames to look at. No
  // later sound at all gives SIZE_MAX and passes.
  ASSERT_TRUE(recorder.WaitForFrames(silentFrom + kRate / 5, std::chrono::seconds(5)));
  EXPECT_GE(FirstSoundIn(recorder.Samples(), silentFrom).value_or(SIZE_MAX), silentFrom + kRate / 5);
  out.Cork(false);
  ASSERT_TRUE(WaitUntil([&] { return out.PlayedFrames() > frozen; }));
  writer.join();
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(out.Drain());
  EXPECT_EQ(out.PlayedFrames(), pattern.size() / 2);
  // The silence lies inside the sound here, so equality also depends on SoundOnly leaving it out;
  // no sample of the pattern may be missing.
  EXPECT_EQ(RecordedSound(), pattern);
}

TEST_F(PulseOutputTest, FlushDropsTheUnheardRestAndTheClockGoesOn) {
  const std::vector<int16_t> first = Pattern(kRate * 5, 1000);
  const std::vector<int16_t> second = Pattern(kRate / 4, 9000);
  std::atomic<int> written{-1};
  std::thread writer = WriteInBackground(first, &written);
  ASSERT_TRUE(WaitUntil([&] { return out.PlayedFrames() > kRate / 5; }));
  // Abort frees the writer, and the join makes sure that no Write is running any more when Flush
  // drops the rest.
  out.Abort();
  writer.join();
  EXPECT_EQ(written, 0);
  const uint64_t heardBefore = out.PlayedFrames();
  out.Flush();
  // Flush lowers the written count to what can still be heard; the dropped frames no longer count.
  const uint64_t rebased = out.WrittenFrames();
  EXPECT_GE(rebased, out.PlayedFrames());
  EXPECT_GE(out.PlayedFrames(), heardBefore);
  EXPECT_LT(rebased - heardBefore, kRate / 5) << "only what the sink already held may still play";
  ASSERT_TRUE(out.Write(second.data(), second.size() / 2)) << "Flush clears the abort";
  EXPECT_TRUE(out.Drain());
  // The clock goes on from the rebased count: from 10,000 the second pattern's 11,025 frames lead
  // to 21,025.
  EXPECT_EQ(out.PlayedFrames(), rebased + second.size() / 2);

  const std::vector<int16_t> sound = RecordedSound();
  ASSERT_GT(sound.size(), second.size());
  // The recording is the heard start of the first pattern followed by all of the second, so what
  // precedes the second is the part of the first that was played.
  const size_t firstFrames = (sound.size() - second.size()) / 2;
  EXPECT_EQ(std::vector<int16_t>(sound.end() - static_cast<ptrdiff_t>(second.size()), sound.end()), second);
  EXPECT_EQ(Head(sound, firstFrames), Head(first, firstFrames));
  // The clock is an estimate from the server's reports and may run a few ms ahead.
  EXPECT_GE(firstFrames + kRate / 100, heardBefore);
  EXPECT_LE(firstFrames, rebased);
}

TEST_F(PulseOutputTest, DrainWithNothingWrittenReturnsAtOnce) {
  EXPECT_TRUE(out.Drain());
  EXPECT_EQ(out.PlayedFrames(), 0u);
}

TEST_F(PulseOutputTest, ReopenStartsANewStreamCountingFromZero) {
  const std::vector<int16_t> pattern = Pattern(kRate / 10, 1000);
  ASSERT_TRUE(out.Write(pattern.data(), pattern.size() / 2));
  ASSERT_TRUE(out.Drain());
  std::string error;
  // Opened again without a Close in between; the counts of the first stream must not carry over.
  ASSERT_TRUE(out.Open(&error)) << error;
  EXPECT_EQ(out.WrittenFrames(), 0u);
  EXPECT_EQ(out.PlayedFrames(), 0u);
  ASSERT_TRUE(out.Write(pattern.data(), pattern.size() / 2));
  EXPECT_TRUE(out.Drain());
  EXPECT_EQ(out.PlayedFrames(), pattern.size() / 2);
}

struct BlockedCase {
  const char* name;
  bool corked;     // corked before the call
  bool drain;      // the blocked call is Drain, else Write
};

class PulseOutputAbort : public PulseOutputTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(PulseOutputAbort, AbortWakesTheBlockedCall) {
  const auto [name, corked, drain] = GetParam();
  const std::vector<int16_t> pattern = Pattern(kRate * 5, 1000);
  // Written before the cork, so that Drain has 50 ms it can never finish while corked.
  if (drain) {
    ASSERT_TRUE(out.Write(pattern.data(), kRate / 20));
  }
  if (corked) out.Cork(true);
  // Without a cork it is this limit that holds Write back: five seconds of sound with a lead of
  // 100 ms keep it busy far longer than the pause below.
  out.SetMaxLead(kRate / 10);
  std::atomic<int> result{-1};
  std::thread blocked([&] {
    result = (drain ? out.Drain() : out.Write(pattern.data(), pattern.size() / 2)) ? 1 : 0;
  });
  Pause(300);
  EXPECT_EQ(result, -1) << "the call should still be blocked";
  out.Abort();
  blocked.join();
  EXPECT_EQ(result, 0);
  // The aborted Write must not have handed over everything. In the Drain case only the 50 ms were
  // written.
  EXPECT_LT(out.WrittenFrames(), pattern.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Calls, PulseOutputAbort,
                         ::testing::Values(BlockedCase{"WriteWhileCorked", true, false},
                                           BlockedCase{"WriteBeyondTheLead", false, false},
                                           BlockedCase{"DrainWhileCorked", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Voluntary context switches of the calling thread so far.
long SleepsOfThisThread() {
  rusage usage{};
  // RUSAGE_THREAD counts the calling thread alone, so both readings must be taken on the writer's
  // own thread.
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

TEST_F(PulseOutputTest, AWriterAheadOfPlaybackSleepsOncePerBlockNotPerFrame) {
  // Two seconds in 10 ms chunks, as an engine hands them over. Once the lead
  // is full, each sleep lasts until a block of 50 ms fits again: about 30
  // sleeps in all, where waiting for single frames of room took over 1,000.
  const std::vector<int16_t> pattern = Pattern(kRate * 2, 1000);
  // Stays negative when a write fails and the thread returns early, which the first check below
  // reports.
  long sleeps = -1;
  std::thread writer([&] {
    const long before = SleepsOfThisThread();
    for (size_t f = 0; f < pattern.size() / 2; f += 441)
      if (!out.Write(pattern.data() + 2 * f, 441)) return;
    sleeps = SleepsOfThisThread() - before;
  });
  writer.join();
  EXPECT_TRUE(out.Drain());
  EXPECT_GE(sleeps, 0) << "a write failed";
  // The two seconds are 200 chunks, so a writer that slept once for each chunk would already fail.
  EXPECT_LT(sleeps, 100) << "sleeps of the writer";
  EXPECT_EQ(RecordedSound(), pattern);
}

TEST_F(PulseOutputTest, MaxLeadBoundsHowFarWritingRunsAhead) {
  // The limit is 882 frames, 20 ms; with one chunk of 441 on top the lead may reach 1,323.
  out.SetMaxLead(kRate / 50);  // below the server's buffer, so the lead decides
  const std::vector<int16_t> pattern = Pattern(kRate / 2, 1000);
  std::atomic<bool> polling{true};
  std::atomic<uint64_t> worstLead{0};
  std::thread poller([&] {
    while (polling) {
      // Played is read first: a chunk written in between can make the lead look larger than it
      // was, but not smaller than at the first read.
      const uint64_t played = out.PlayedFrames(), written = out.WrittenFrames();
      // The counts are unsigned, so the comparison keeps a clock that is ahead from wrapping into
      // a huge lead.
      if (written > played) worstLead = std::max<uint64_t>(worstLead, written - played);
      Pause(1);
    }
  });
  for (size_t f = 0; f < pattern.size() / 2; f += 441) ASSERT_TRUE(out.Write(pattern.data() + 2 * f, 441));
  EXPECT_TRUE(out.Drain());
  polling = false;
  poller.join();
  // One chunk may be queued on top of a lead just under the limit.
  EXPECT_LE(worstLead, kRate / 50 + 441);
  EXPECT_EQ(RecordedSound(), pattern);
}

}  // namespace
}  // namespace tovrin::test
