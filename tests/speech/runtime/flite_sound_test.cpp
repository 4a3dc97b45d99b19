// Flite's voices speaking to the sound output: heard with every word, pause
// and resume, and a change of voice in mid-speech (the purge is tested on
// every engine in runtime_voice_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "heard_voice_test.h"
#include "monitor_recorder.h"
#include "runtime_test_events.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech {
namespace {

using namespace std::chrono_literals;
using test::EventLog;

SpObjectToken VoiceNamed(std::u16string_view name) {
  std::optional<SpObjectToken> token = test::VoiceTokenNamed(name);
  if (!token) ADD_FAILURE() << "voice not installed";
  return token.value_or(SpObjectToken{});
}

const std::u16string kThreeSentences =
    u"The first of three sentences is spoken now, slowly and clearly. A second one follows it here, "
    u"a little longer than the first. And the third one ends the text.";

class FliteSoundTest : public HeardVoiceTest {
 protected:
  void Use(std::u16string_view name) {
    const SpObjectToken token = VoiceNamed(name);
    ASSERT_EQ(voice->SetVoice(&token), S_OK);
  }
  // The monitor heard about as long as the first stream's end says it held.
  void ExpectHeardForAsLongAsTheStream() {
    const double endSeconds = StreamSeconds(log->OfKind(SPEI_END_INPUT_STREAM).at(0));
    const std::optional<double> heard = HeardSeconds();
    ASSERT_TRUE(heard);
    EXPECT_GT(*heard, endSeconds * 0.8);
    EXPECT_LT(*heard, endSeconds * 1.05);
  }
  // Every reader word once, in order.
  void ExpectEveryWordOnce(std::u16string_view text) {
    std::vector<detail::TextSpan> got;
    for (const SPEVENT& w : log->OfKind(SPEI_WORD_BOUNDARY)) got.push_back({uint32_t(w.lParam), uint32_t(w.wParam)});
    EXPECT_EQ(got, detail::FindReaderWords(text, false));
  }
};

TEST_F(FliteSoundTest, SpeechIsHeardForAsLongAsItsStreamWithEveryWord) {
  const std::u16string text = u"Hello there, this is the rms voice. It speaks a second sentence too.";
  Use(u"Flite English (America) rms");
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK) << voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 20s));
  ExpectEveryWordOnce(text);
  EXPECT_EQ(log->OfKind(SPEI_SENTENCE_BOUNDARY).size(), 2u);
  ExpectHeardForAsLongAsTheStream();
}

TEST_F(FliteSoundTest, PauseHoldsTheSpeechAndResumeGoesOn) {
  Use(u"Flite English (America) kal16");
  ASSERT_EQ(voice->SetRate(5), S_OK);
  const std::u16string text = kThreeSentences;
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_SENTENCE_BOUNDARY, 1, 10s));
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(voice->Pause(), S_OK);
  std::this_thread::sleep_for(200ms);  // what the sink still held plays out
  const size_t eventsAtPause = log->Events().size();
  const size_t recordedAtPause = recorder.Frames();
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(log->Events().size(), eventsAtPause);
  EXPECT_EQ(LoudFramesSince(recordedAtPause), 0u);
  ASSERT_EQ(voice->Resume(), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 60s));
  EXPECT_GT(LoudFramesSince(recordedAtPause), 44100u);
  ExpectEveryWordOnce(text);
}

TEST_F(FliteSoundTest, VoiceChangedInMidSpeechTakesTheNextSentenceWithNoWordLost) {
  // Flite speaks the first sentence; the rest is eSpeak's, at another
  // sample rate, in the same stream.
  Use(u"Flite English (America) kal16");
  ASSERT_EQ(voice->SetRate(5), S_OK);
  const std::u16string text = kThreeSentences;
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_WORD_BOUNDARY, 1, 10s));
  ASSERT_EQ(voice->SetVoice(nullptr), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 60s));
  ExpectEveryWordOnce(text);
  ExpectHeardForAsLongAsTheStream();
}

}  // namespace
}  // namespace tovrin::speech
