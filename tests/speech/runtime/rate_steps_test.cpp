// The rate as heard: from -10 to 0 every step speaks slower than the one
// above it, for each engine, measured on the rendered audio.
#include <gtest/gtest.h>

#include <map>

#include "runtime_test_wav.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"
#include "temp_dir.h"

namespace tovrin::speech {
namespace {

struct EngineVoice {
  const char* name;
  const char16_t* voice;
};

class RateStepsTest : public ::testing::TestWithParam<EngineVoice> {};

TEST_P(RateStepsTest, EveryStepDownIsSlower) {
  std::unique_ptr<SpVoice> voice;
  ASSERT_EQ(SpVoice::Create(&voice), S_OK);
  if (!tovrin::test::SelectVoiceNamed(*voice, GetParam().voice)) GTEST_SKIP() << "voice not installed";
  test::TempDir dir;
  std::map<long, size_t> frames;
  for (long rate = -10; rate <= 0; ++rate) {
    ASSERT_EQ(voice->SetRate(rate), S_OK);
    const std::string path = dir.File("rate.wav");
    ASSERT_EQ(test::RenderToFile(*voice, u"The quick brown fox jumps over the lazy dog.", path), S_OK);
    frames[rate] = test::ReadWav(path).Frames();
  }
  for (long rate = -10; rate < 0; ++rate) {
    SCOPED_TRACE(rate);
    // A step is about 8 % slower; 3 % is well clear of the engines' jitter.
    EXPECT_GT(double(frames[rate]), double(frames[rate + 1]) * 1.03);
  }
  EXPECT_NEAR(double(frames[-10]) / double(frames[0]), 175.0 / 80, 0.35) << "-10 is 80 words a minute";
}

const EngineVoice kVoices[] = {
    {"espeak", u"eSpeak NG English (America)"},
    {"flite_rms", u"Flite English (America) rms"},
    {"flite_kal16", u"Flite English (America) kal16"},
};
INSTANTIATE_TEST_SUITE_P(Engines, RateStepsTest, ::testing::ValuesIn(kVoices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::speech
