// The voice against a private sound server that is stopped (SIGSTOP),
// continued or killed while it reads: the caller's commands never wait for
// the server, and the voice goes on or ends the stream with the failure.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "pulse_test_daemon.h"
#include "runtime_test_events.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {
namespace {

using namespace std::chrono_literals;
using test::EventLog;

// Far above what a call costs, far below the seconds a call that waits for
// a stopped server takes.
constexpr auto kWatchdog = 1s;

// Runs a call on a thread of its own; true when it returned within the watchdog.
template <typename Call>
bool ReturnsWhileStopped(Call call) {
  auto done = std::async(std::launch::async, call);
  if (done.wait_for(kWatchdog) == std::future_status::ready) return true;
  done.wait();  // let it finish before the voice goes
  return false;
}

class ServerFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(daemon.Start(&error)) << error;
    env = std::make_unique<test::ScopedEnv>("PULSE_SERVER", daemon.Server());
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<EventLog>(*voice);
  }
  void TearDown() override {
    daemon.Continue();
    log.reset();
    voice.reset();
    env.reset();
  }
  // Starts a long text, whole or as one Speak call a sentence (as the
  // window reads by sentences), and waits until its first word is heard.
  // The last stream queued.
  uint32_t StartReading(bool bySentences = false) {
    const std::u16string text = test::LongEnglishText(3);
    uint32_t first = 0, stream = 0;
    for (size_t at = 0; at < text.size();) {
      const size_t end = bySentences ? std::min(text.find(u". ", at) + 2, text.size()) : text.size();
      EXPECT_EQ(voice->Speak(text.substr(at, end - at), SPF_ASYNC, &stream), S_OK)
          << voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT);
      if (!first) first = stream;
      at = end;
    }
    EXPECT_TRUE(log->WaitFor(SPEI_WORD_BOUNDARY, first, 10s));
    return stream;
  }
  HRESULT LastResult() const {
    SPVOICESTATUS status;
    voice->GetStatus(&status, nullptr);
    return status.hrLastResult;
  }

  test::PulseTestDaemon daemon;
  std::unique_ptr<test::ScopedEnv> env;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<EventLog> log;
};

TEST_F(ServerFaultTest, CommandsReturnWhileTheServerIsStoppedAndTheVoiceGoesOnAfterwards) {
  StartReading();
  daemon.Stop();
  struct Command {
    const char* name;
    std::function<void()> call;
  };
  uint32_t next = 0;
  const Command commands[] = {
      {"Pause", [&] { voice->Pause(); }},
      {"Resume", [&] { voice->Resume(); }},
      {"Purge", [&] { voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr); }},
      {"Speak", [&] { voice->Speak(u"The server is back.", SPF_ASYNC, &next); }},
  };
  for (const Command& c : commands) EXPECT_TRUE(ReturnsWhileStopped(c.call)) << c.name;
  daemon.Continue();
  ASSERT_NE(next, 0u);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, next, 20s));
  EXPECT_EQ(LastResult(), S_OK) << ResultMessage(LastResult());
  EXPECT_EQ(log->OfKind(SPEI_WORD_BOUNDARY).back().ulStreamNum, next);
}

struct FaultCase {
  const char* name;
  bool kill;               // else the server stays stopped
  bool bySentences;        // many short Speak calls instead of one
  bool afterAStop;         // the server was stopped once before, during a purge
  const char* reasonPart;  // in the failure's message
};

class ServerFaultWhileReading : public ServerFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ServerFaultWhileReading, EndsTheStreamWithTheFailure) {
  if (GetParam().afterAStop) {
    StartReading();
    daemon.Stop();
    voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
    std::this_thread::sleep_for(300ms);
    daemon.Continue();
    ASSERT_EQ(voice->WaitUntilDone(10000), S_OK);
  }
  const uint32_t last = StartReading(GetParam().bySentences);
  if (GetParam().kill)
    daemon.Kill();
  else
    daemon.Stop();
  // The stream that meets the fault ends with it, long before the last
  // sentence could have been heard.
  for (int i = 0; i < 200 && LastResult() != SPERR_NO_AUDIO_OUTPUT; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(LastResult(), SPERR_NO_AUDIO_OUTPUT);
  // The voice's status changes before its end event reaches the log, which
  // takes it from the event thread.
  log->WaitFor(SPEI_END_INPUT_STREAM, 0, 5s);
  const std::vector<SPEVENT> ends = log->OfKind(SPEI_END_INPUT_STREAM);
  ASSERT_FALSE(ends.empty());
  if (GetParam().bySentences) {
    EXPECT_LT(ends.back().ulStreamNum, last) << "every sentence ended as if heard";
  }
  EXPECT_NE(voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT).find(GetParam().reasonPart), std::string::npos)
      << voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT);
  // The sentences still queued are the caller's to drop, as the window does.
  voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
  EXPECT_EQ(voice->WaitUntilDone(5000), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Faults, ServerFaultWhileReading,
                         ::testing::Values(FaultCase{"Killed", true, false, false, "was lost"},
                                           FaultCase{"Stopped", false, false, false, "stopped answering"},
                                           FaultCase{"StoppedReadingBySentences", false, true, false, "stopped answering"},
                                           FaultCase{"StoppedAgain", false, true, true, "stopped answering"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user stops the reading that met the frozen server and starts again
// once it answers. The old stream's positions no longer match the server's,
// so the voice must not go on with it.
TEST_F(ServerFaultTest, AfterAStallTheNextReadingIsHeardOnceTheServerAnswers) {
  StartReading();
  std::this_thread::sleep_for(700ms);  // well into playback
  daemon.Stop();
  for (int i = 0; i < 200 && LastResult() != SPERR_NO_AUDIO_OUTPUT; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(LastResult(), SPERR_NO_AUDIO_OUTPUT);
  voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
  ASSERT_EQ(voice->WaitUntilDone(5000), S_OK);
  std::this_thread::sleep_for(2s);  // the server stays stopped a while
  daemon.Continue();
  uint32_t again = 0;
  ASSERT_EQ(voice->Speak(u"The server is back, and so is the voice.", SPF_ASYNC, &again), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, again, 20s));
  EXPECT_EQ(LastResult(), S_OK) << ResultMessage(LastResult());
  EXPECT_EQ(log->OfKind(SPEI_WORD_BOUNDARY).back().ulStreamNum, again);
}

TEST_F(ServerFaultTest, SpeakBeforeAnyConnectionReturnsAndTheStreamFailsUntilTheServerIsBack) {
  daemon.Stop();
  uint32_t stream = 0;
  EXPECT_TRUE(ReturnsWhileStopped([&] { EXPECT_EQ(voice->Speak(u"Anyone there?", SPF_ASYNC, &stream), S_OK); }));
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, stream, 20s));
  EXPECT_EQ(LastResult(), SPERR_NO_AUDIO_OUTPUT);
  daemon.Continue();
  ASSERT_EQ(voice->Speak(u"Here I am.", SPF_ASYNC, &stream), S_OK);
  ASSERT_TRUE(log->WaitFor(SPEI_END_INPUT_STREAM, stream, 20s));
  EXPECT_EQ(LastResult(), S_OK) << ResultMessage(LastResult());
  EXPECT_FALSE(log->OfKind(SPEI_WORD_BOUNDARY).empty());
}

// Every Speak call of a text read sentence by sentence must queue, even while
// the server takes no new connections: a check per call would fill its
// listen queue and be taken for a refusal.
TEST_F(ServerFaultTest, ManySpeakCallsBeforeAnyConnectionAllQueue) {
  daemon.Stop();
  uint32_t first = 0, stream = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(voice->Speak(u"One more sentence.", SPF_ASYNC, &stream), S_OK) << "call " << i;
    if (!first) first = stream;
  }
  daemon.Continue();
  EXPECT_TRUE(log->WaitFor(SPEI_WORD_BOUNDARY, first, 20s));
  voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
  EXPECT_EQ(voice->WaitUntilDone(5000), S_OK);
}

}  // namespace
}  // namespace tovrin::speech
