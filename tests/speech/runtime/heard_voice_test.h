#pragma once
// A fixture for tests of a voice speaking to the test sink: the voice, the log
// of its events and a recording of the sink's monitor.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "monitor_recorder.h"
#include "runtime_test_events.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {

class HeardVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<test::EventLog>(*voice);
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
  }
  void TearDown() override {
    log.reset();
    voice.reset();
    recorder.Stop();
  }

  // Recorded frames from `from` on that carry sound (left channel).
  size_t LoudFramesSince(size_t from) const {
    const auto samples = recorder.Samples();
    size_t loud = 0;
    for (size_t i = from * 2; i < samples.size(); i += 2) loud += std::abs(samples[i]) > 300;
    return loud;
  }
  // Seconds of sound the monitor heard from the first loud frame to the
  // last, once the speech has gone quiet; nothing when none was heard.
  std::optional<double> HeardSeconds() {
    using namespace std::chrono_literals;
    recorder.WaitForSoundThenSilence(4410, 3s);
    const auto first = recorder.FirstSoundFrame(300);
    const auto last = recorder.LastSoundFrame(300);
    if (!first || !last) return std::nullopt;
    return double(*last - *first) / 44100.0;
  }
  // Seconds of audio a stream's end event says it held (44.1 kHz 16-bit stereo).
  static double StreamSeconds(const SPEVENT& end) { return double(end.ullAudioStreamOffset) / 176400.0; }
  // Purges while the voice speaks: what is pending is dropped, no event
  // comes later, and the sink goes quiet once its own latency has played.
  // The recorded frame from which silence was checked.
  size_t PurgeAndExpectSilence() {
    using namespace std::chrono_literals;
    EXPECT_EQ(voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    SPEVENT e;
    EXPECT_EQ(voice->GetEvents(1, &e, nullptr), S_FALSE) << "pending events dropped";
    log->Clear();
    std::this_thread::sleep_for(150ms);  // the sink's own latency
    const size_t recordedAfterStop = recorder.Frames();
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(LoudFramesSince(recordedAfterStop), 0u);
    EXPECT_TRUE(log->Events().empty());
    EXPECT_EQ(voice->WaitUntilDone(0), S_OK);
    return recordedAfterStop;
  }

  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<test::EventLog> log;
  test::MonitorRecorder recorder;
};

}  // namespace tovrin::speech
