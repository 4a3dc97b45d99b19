// The voice speaking to the sound output: heard, events in order and in time.
#include <gtest/gtest.h>

#include <chrono>

#include "monitor_recorder.h"
#include "runtime_test_events.h"
#include "speech/runtime/speech_runtime.h"

namespace tovrin::speech {
namespace {

using namespace std::chrono_literals;
using test::EventLog;
using test::MonitorRecorder;

class VoiceSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<EventLog>(*voice);
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
  }
  void TearDown() override {
    log.reset();
    voice.reset();
    recorder.Stop();
  }

  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<EventLog> log;
  MonitorRecorder recorder;
};

TEST_F(VoiceSoundTest, SpeechIsHeardWithStartWordsAndEnd) {
  const std::u16string text = u"Hello there, this is a short test of the voice.";
  uint32_t stream = 0;
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, &stream), S_OK) << ResultMessage(SPERR_NO_AUDIO_OUTPUT);
  EXPECT_EQ(stream, 1u);
  ASSERT_EQ(voice->WaitUntilDone(20000), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, stream, 2s));

  const auto events = log->Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().eEventId, SPEI_START_INPUT_STREAM);
  EXPECT_EQ(events.back().eEventId, SPEI_END_INPUT_STREAM);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(text.substr(size_t(words[0].lParam), words[0].wParam), u"Hello");
  EXPECT_EQ(text.substr(size_t(words[9].lParam), words[9].wParam), u"voice");

  // The spoken audio: about as long as the stream's end offset says.
  const double endSeconds = double(events.back().ullAudioStreamOffset) / 176400.0;
  EXPECT_GT(endSeconds, 1.0);
  recorder.WaitForSoundThenSilence(4410, 3s);
  const auto first = recorder.FirstSoundFrame(300);
  const auto last = recorder.LastSoundFrame(300);
  ASSERT_TRUE(first && last);
  const double heardSeconds = double(*last - *first) / 44100.0;
  EXPECT_GT(heardSeconds, endSeconds * 0.7);
  EXPECT_LT(heardSeconds, endSeconds * 1.1);
}

}  // namespace
}  // namespace tovrin::speech
