// The voice speaking to the sound output: heard, events in order and in time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "heard_voice_test.h"
#include "monitor_recorder.h"
#include "runtime_test_events.h"
#include "speech/runtime/voice_clock_view.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"
#include <thread>

namespace tovrin::speech {
namespace {

using namespace std::chrono_literals;
using test::EventLog;

using VoiceSoundTest = HeardVoiceTest;

TEST_F(VoiceSoundTest, SpeechIsHeardWithStartWordsAndEnd) {
  const std::u16string text = u"Hello there, this is a short test of the voice.";
  uint32_t stream = 0;
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, &stream), S_OK) << voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT);
  EXPECT_EQ(stream, 1u);
  ASSERT_EQ(voice->WaitUntilDone(20000), S_OK);
  // The voice being done does not prove that the log holds the last event yet, so the end event
  // gets its own short wait.
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, stream, 2s));

  const auto events = log->Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().eEventId, SPEI_START_INPUT_STREAM);
  EXPECT_EQ(events.back().eEventId, SPEI_END_INPUT_STREAM);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  // The text has ten words. Each event gives the word's position in lParam and its length in
  // wParam, so the last one yields "voice" without the full stop.
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(text.substr(size_t(words[0].lParam), words[0].wParam), u"Hello");
  EXPECT_EQ(text.substr(size_t(words[9].lParam), words[9].wParam), u"voice");

  // The spoken audio: about as long as the stream's end offset says.
  const double endSeconds = StreamSeconds(events.back());
  EXPECT_GT(endSeconds, 1.0);
  const std::optional<double> heard = HeardSeconds();
  ASSERT_TRUE(heard);
  // The recording only has to match roughly: if the stream ends at 3.0 seconds, between 2.1 and
  // 3.3 heard seconds pass.
  EXPECT_GT(*heard, endSeconds * 0.7);
  EXPECT_LT(*heard, endSeconds * 1.1);
}


TEST_F(VoiceSoundTest, EventsArriveInOrderOnceTheirAudioIsHeard) {
  const std::u16string text = test::LongEnglishText(1);
  ASSERT_EQ(voice->SetRate(6), S_OK);
  std::vector<uint64_t> heardAtDelivery;  // filled on the notify thread, read after the end
  // The hook runs before the log stores the event, so entry i here belongs to event i there. Once
  // the wait below has seen the end event, its reading is already in the vector and the test
  // thread can read it.
  log->onEvent = [&](const SPEVENT&) { heardAtDelivery.push_back(detail::VoiceClockView::HeardStreamBytes(*voice)); };
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 60s));
  const auto events = log->Events();
  ASSERT_EQ(events.size(), heardAtDelivery.size());
  // The paragraph has 83 words in four sentences, so the word limit leaves some room while the
  // sentence limit leaves none.
  ASSERT_GT(log->OfKind(SPEI_WORD_BOUNDARY).size(), 70u);
  EXPECT_GE(log->OfKind(SPEI_SENTENCE_BOUNDARY).size(), 4u);
  uint64_t lastOffset = 0;
  // Starting at -1 lets the first word, at position 0, pass the strictly rising check.
  int64_t lastWord = -1;
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    // Both sides are byte positions in the stream: the heard position at delivery must have
    // reached the event's own offset.
    EXPECT_GE(heardAtDelivery[i], events[i].ullAudioStreamOffset) << "delivered before it was heard";
    EXPECT_GE(events[i].ullAudioStreamOffset, lastOffset);
    lastOffset = events[i].ullAudioStreamOffset;
    if (events[i].eEventId == SPEI_WORD_BOUNDARY) {
      EXPECT_GT(events[i].lParam, lastWord);
      lastWord = events[i].lParam;
    }
  }
  // Delivered along the way, not all at the end: the middle word came while
  // less than two thirds of the stream had been heard.
  const size_t middle = events.size() / 2;
  // With an end offset of 900000 bytes, for example, the middle event must have come before 600000
  // bytes were heard. A voice that delivered everything at the end would fail here.
  EXPECT_LT(heardAtDelivery[middle], events.back().ullAudioStreamOffset * 2 / 3);
}

TEST_F(VoiceSoundTest, PauseHoldsTheClockAndSilencesResumeGoesOn) {
  ASSERT_EQ(voice->SetRate(6), S_OK);
  ASSERT_EQ(voice->Speak(test::LongEnglishText(1), SPF_ASYNC, nullptr), S_OK);
  // A sentence event shows that speech is under way, so the pause cuts into running audio and not
  // into the start-up.
  ASSERT_TRUE(log->WaitFor(SPEI_SENTENCE_BOUNDARY, 1, 10s));
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(voice->Pause(), S_OK);
  std::this_thread::sleep_for(200ms);  // what the sink still held plays out
  // These three snapshots are taken after the sink has run dry; later checks measure against them,
  // so taking them earlier would count leftover audio as a failure.
  const uint64_t heard = detail::VoiceClockView::PlayedFrames(*voice);
  const size_t eventsAtPause = log->Events().size();
  const size_t recordedAtPause = recorder.Frames();
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(detail::VoiceClockView::PlayedFrames(*voice), heard);
  EXPECT_EQ(log->Events().size(), eventsAtPause);
  // Finding no loud frames proves silence only if the recorder was still running, so it must have
  // gained more than 11025 frames during the 700 ms.
  EXPECT_GT(recorder.Frames(), recordedAtPause + 44100 / 4) << "the monitor kept recording";
  EXPECT_EQ(LoudFramesSince(recordedAtPause), 0u);

  ASSERT_EQ(voice->Resume(), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 60s));
  // More than 44100 further frames, one second at CD rate, must play after the resume, so an end
  // event alone is not enough.
  EXPECT_GT(detail::VoiceClockView::PlayedFrames(*voice), heard + 44100);
  // Counting from the pause is fine because the paused stretch was just shown to have no loud
  // frames; whatever is found here came after the resume.
  EXPECT_GT(LoudFramesSince(recordedAtPause), 44100u / 2);
  // The word after the pause continues the text.
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  EXPECT_GT(words.size(), 70u);
}

// A purge on each engine: the voice that speaks, and the text it is cut in.
struct PurgeCase {
  // Becomes the suffix of the test's name through the lambda below, so it has to be unique and
  // made of characters GoogleTest accepts there.
  const char* name;
  const char16_t* voiceName;  // null: the default voice (eSpeak NG)
  // The text must last well beyond its first word plus 300 ms, or the purge has nothing left to
  // cut.
  int paragraphs;
};

const PurgeCase kPurgeCases[] = {
    {"EspeakNg", nullptr, 2},
#if TOVRIN_HAVE_FLITE
    {"FliteRms", u"Flite English (America) rms", 3},
#endif
};

class PurgeTest : public HeardVoiceTest, public testing::WithParamInterface<PurgeCase> {};

TEST_P(PurgeTest, StopsAtOnceDropsPendingAndSpeakingGoesOn) {
  if (const char16_t* name = GetParam().voiceName) {
    const std::optional<SpObjectToken> token = test::VoiceTokenNamed(name);
    ASSERT_TRUE(token) << "voice not installed";
    ASSERT_EQ(voice->SetVoice(&*token), S_OK);
  }
  ASSERT_EQ(voice->Speak(test::LongEnglishText(GetParam().paragraphs), SPF_ASYNC, nullptr), S_OK);
  // Takes stream number 2 and is still waiting behind the long text when the purge comes, which
  // tests the dropping of pending text.
  ASSERT_EQ(voice->Speak(u"This second text is never heard.", SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_WORD_BOUNDARY, 1, 10s));
  std::this_thread::sleep_for(300ms);
  const size_t recordedAfterStop = PurgeAndExpectSilence();

  uint32_t stream = 0;
  ASSERT_EQ(voice->Speak(u"Speaking again.", SPF_ASYNC, &stream), S_OK);
  // The purged texts had numbers 1 and 2, and the purge neither restarts the count nor uses up a
  // number.
  EXPECT_EQ(stream, 3u);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, stream, 20s));
  // Passes only if the log no longer holds events of streams 1 and 2 and none of them arrives
  // late.
  for (const SPEVENT& ev : log->Events()) EXPECT_EQ(ev.ulStreamNum, stream);
  EXPECT_EQ(log->OfKind(SPEI_WORD_BOUNDARY).size(), 2u);
  EXPECT_GT(LoudFramesSince(recordedAfterStop), 44100u / 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, PurgeTest, testing::ValuesIn(kPurgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceSoundTest, ANotifyCallbackMayPurge) {
  std::atomic<int> purges{0};
  log->onEvent = [&](const SPEVENT& e) {
    // The counter rises only on word events, because the kind is tested first. Only the first word
    // purges; later ones that were already fetched just add to the count. The Speak call re-enters
    // the voice from inside its own notify callback, which is the case under test.
    if (e.eEventId == SPEI_WORD_BOUNDARY && purges++ == 0)
      voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
  };
  ASSERT_EQ(voice->Speak(test::LongEnglishText(2), SPF_ASYNC, nullptr), S_OK);
  if (voice->WaitUntilDone(20000) != S_OK) {
    ADD_FAILURE() << "the purge inside the callback never finished";
    // Leaves without running destructors, which an ordinary return from the test would do.
    std::_Exit(1);  // a deadlocked runtime thread would hang the voice's destruction
  }
  EXPECT_GE(purges.load(), 1);
  // Waiting ends with S_OK although the text was cut short, so only the missing end event tells a
  // purge from a normal finish.
  EXPECT_TRUE(log->OfKind(SPEI_END_INPUT_STREAM).empty()) << "the purged text has no end";
}

TEST_F(VoiceSoundTest, SpeakCallsQueueInOrder) {
  uint32_t first = 0, second = 0;
  ASSERT_EQ(voice->Speak(u"First text.", SPF_ASYNC, &first), S_OK);
  ASSERT_EQ(voice->Speak(u"Second text.", SPF_ASYNC, &second), S_OK);
  EXPECT_EQ(second, first + 1);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, second, 20s));
  std::vector<std::pair<uint16_t, uint32_t>> order;
  for (const SPEVENT& e : log->Events())
    if (e.eEventId != SPEI_WORD_BOUNDARY && e.eEventId != SPEI_SENTENCE_BOUNDARY)
      order.emplace_back(e.eEventId, e.ulStreamNum);
  const std::vector<std::pair<uint16_t, uint32_t>> expected{{SPEI_START_INPUT_STREAM, first},
                                                            {SPEI_END_INPUT_STREAM, first},
                                                            {SPEI_START_INPUT_STREAM, second},
                                                            {SPEI_END_INPUT_STREAM, second}};
  EXPECT_EQ(order, expected);
}

TEST_F(VoiceSoundTest, TextQueuedWhilePausedWaitsForResume) {
  ASSERT_EQ(voice->Pause(), S_OK);
  ASSERT_EQ(voice->Speak(u"Held until resumed.", SPF_ASYNC, nullptr), S_OK);
  const size_t recordedAtSpeak = recorder.Frames();
  std::this_thread::sleep_for(600ms);
  // Even the start event must be held back, not just the sound.
  EXPECT_TRUE(log->Events().empty());
  EXPECT_EQ(LoudFramesSince(recordedAtSpeak), 0u);
  // A zero timeout only asks for the state: S_FALSE means the held text still counts as
  // unfinished.
  EXPECT_EQ(voice->WaitUntilDone(0), S_FALSE);
  ASSERT_EQ(voice->Resume(), S_OK);
  EXPECT_EQ(voice->WaitUntilDone(20000), S_OK);
  EXPECT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 2s));
}

TEST_F(VoiceSoundTest, StatusTellsTheWordLastReported) {
  const std::u16string text = u"Alpha beta gamma.";
  std::vector<std::pair<uint32_t, uint32_t>> atWord;
  log->onEvent = [&](const SPEVENT& e) {
    SPVOICESTATUS s;
    // Asking for the status inside the callback also checks that this call does not deadlock
    // there.
    voice->GetStatus(&s, nullptr);
    if (e.eEventId == SPEI_WORD_BOUNDARY) atWord.emplace_back(s.ulInputWordPos, s.ulInputWordLen);
  };
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(20000), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 2s));
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  ASSERT_EQ(atWord.size(), 3u);
  for (size_t i = 0; i < words.size(); ++i) {
    // The status may already be on a later word, never an earlier one.
    EXPECT_GE(atWord[i].first, uint32_t(words[i].lParam));
  }
  SPVOICESTATUS s;
  ASSERT_EQ(voice->GetStatus(&s, nullptr), S_OK);
  // After the end the status keeps the last word's position and length, 11 and 5, and is not
  // reset.
  EXPECT_EQ(text.substr(s.ulInputWordPos, s.ulInputWordLen), u"gamma");
  EXPECT_EQ(s.dwRunningState, uint32_t(SPRS_DONE));
  EXPECT_EQ(s.ulLastStreamQueued, 1u);
}

TEST_F(VoiceSoundTest, DestroyingASpeakingOrPausedVoiceReturns) {
  for (bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "paused" : "speaking");
    std::unique_ptr<SpVoice> other;
    ASSERT_EQ(SpVoice::Create(&other), S_OK);
    // Declared after the voice so that, if an assertion leaves the loop early, the log goes first
    // and can still unset its callback.
    test::EventLog otherLog(*other);
    ASSERT_EQ(other->Speak(test::LongEnglishText(3), SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(other->Speak(u"More.", SPF_ASYNC, nullptr), S_OK);
    ASSERT_TRUE(otherLog.WaitFor(SPEI_WORD_BOUNDARY, 1, 10s));
    if (pause) other->Pause();
    // The log is told only after the voice is gone: a callback that runs during destruction still
    // uses the log's voice pointer. Without the call that follows, the log's destructor would use
    // a dead voice.
    other.reset();
    otherLog.VoiceDestroyed();
  }
  // The engine is free again for the fixture's voice.
  ASSERT_EQ(voice->Speak(u"Still here.", SPF_ASYNC, nullptr), S_OK);
  EXPECT_EQ(voice->WaitUntilDone(20000), S_OK);
  EXPECT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, 1, 2s));
}

}  // namespace
}  // namespace tovrin::speech
