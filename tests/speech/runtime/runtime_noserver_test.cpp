// Without a sound server: speaking aloud fails clearly, files still work.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime_test_events.h"
#include "runtime_test_wav.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {
namespace {

class NoServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A socket nobody listens on: the client must fail at once, not spawn a daemon.
    setenv("PULSE_SERVER", ("unix:" + dir.File("no-server")).c_str(), 1);
    // Making the voice needs no sound server; the lack of one shows first in Speak.
    ASSERT_EQ(SpVoice::Create(&voice), S_OK);
  }
  test::TempDir dir;
  std::unique_ptr<SpVoice> voice;
};

TEST_F(NoServerTest, SpeakingAloudFailsWithNoAudioOutput) {
  test::EventLog log(*voice);
  // Even with SPF_ASYNC the failure comes from the call itself. Nothing is queued, so the wait of
  // 0 ms below succeeds and no event is logged.
  EXPECT_EQ(voice->Speak(u"Nobody hears this.", SPF_ASYNC, nullptr), SPERR_NO_AUDIO_OUTPUT);
  EXPECT_NE(voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT).find("No sound output"), std::string::npos);
  // The message must be longer than its general sentence, so that it can carry a reason too.
  EXPECT_GT(voice->ResultMessage(SPERR_NO_AUDIO_OUTPUT).size(), std::string("No sound output is available").size());
  EXPECT_EQ(voice->WaitUntilDone(0), S_OK);
  EXPECT_TRUE(log.Events().empty());
}

TEST_F(NoServerTest, NoAudioOutputTokenButFileOutputWorks) {
  SpObjectTokenCategory category;
  ASSERT_EQ(category.SetId(SPCAT_AUDIOOUT, true), S_OK);
  std::u16string id;
  // The category itself opens, but it has no default device to name. The voice still hands out an
  // output stream object.
  EXPECT_EQ(category.GetDefaultTokenId(&id), SPERR_NOT_FOUND);
  std::shared_ptr<ISpStreamFormat> output;
  EXPECT_EQ(voice->GetOutputStream(&output), S_OK);
  ASSERT_TRUE(output);

  test::EventLog log(*voice);
  const std::string path = dir.File("out.wav");
  // The same voice that has no sound output must render a file and end exactly one stream.
  ASSERT_EQ(test::RenderToFile(*voice, u"Written without a server.", path), S_OK);
  const test::WavContent wav = test::ReadWav(path);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_GT(test::PeakIn(wav, 0, wav.Frames()), 3000);
  EXPECT_EQ(log.OfKind(SPEI_END_INPUT_STREAM).size(), 1u);
}

}  // namespace
}  // namespace tovrin::speech
