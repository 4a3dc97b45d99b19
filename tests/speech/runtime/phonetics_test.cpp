// US IPA from eSpeak NG's en-us on real words: from the runtime's engine
// thread when it is free, from the espeak-ng program while a voice keeps
// that thread speaking, the same either way; voices speak as before.
#include "tovrin/speech_phonetics.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/text_codec.h"
#include "runtime_test_events.h"
#include "runtime_test_wav.h"
#include "speech/runtime/espeak_program.h"
#include "temp_dir.h"
#include "voice_by_name.h"

namespace tovrin::speech {
namespace {

using namespace std::chrono_literals;

std::u16string Ipa(std::u16string_view text) {
  std::u16string ipa;
  EXPECT_EQ(GetUsEnglishIpa(text, &ipa), S_OK) << ResultMessage(SPERR_ENGINE_FAILED);
  return ipa;
}

struct IpaCase {
  const char16_t* word;
  const char16_t* ipa;
};

// As espeak-ng 1.51 pronounces them (espeak-ng -q --ipa -v en-us WORD).
const IpaCase kWords[] = {
    {u"apples", u"ˈæpəlz"}, {u"run", u"ɹˈʌn"},          {u"better", u"bˈɛɾɚ"},     {u"water", u"wˈɔːɾɚ"},
    {u"thought", u"θˈɔːt"}, {u"Apples", u"ˈæpəlz"},     {u"New York", u"nˈuː jˈɔːɹk"}, {u"don't", u"dˈoʊnt"},
    {u"ran", u"ɹˈæn"},      {u"studies", u"stˈʌdiz"},
};

TEST(UsEnglishIpa, RealWords) {
  for (const IpaCase& c : kWords) EXPECT_EQ(Ipa(c.word), c.ipa) << Utf16ToUtf8(c.word);
}

TEST(UsEnglishIpa, TheProgramGivesWhatTheEngineThreadGives) {
  for (const IpaCase& c : kWords) {
    std::string error;
    const std::optional<std::string> program =
        detail::EspeakProgramIpa(Utf16ToUtf8(c.word), std::chrono::seconds(3), &error);
    ASSERT_TRUE(program) << error;
    EXPECT_EQ(*program, Utf16ToUtf8(c.ipa)) << Utf16ToUtf8(c.word);
  }
}

TEST(UsEnglishIpa, UnusableTextIsRefused) {
  std::u16string ipa = u"kept";
  EXPECT_EQ(GetUsEnglishIpa(u"", &ipa), E_INVALIDARG);
  EXPECT_EQ(GetUsEnglishIpa(std::u16string(kMaxIpaTextLength + 1, u'a'), &ipa), E_INVALIDARG);
  EXPECT_EQ(GetUsEnglishIpa(u"two\nlines", &ipa), E_INVALIDARG);
  EXPECT_EQ(ipa, u"kept");
  EXPECT_EQ(GetUsEnglishIpa(u"apple", nullptr), E_POINTER);
  EXPECT_EQ(Ipa(std::u16string(kMaxIpaTextLength, u'a')).empty(), false);
}

TEST(UsEnglishIpa, WithoutTheProgramItsAbsenceIsTheReason) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  std::string error;
  EXPECT_FALSE(detail::EspeakProgramIpa("apple", std::chrono::seconds(3), &error));
  EXPECT_NE(error.find("espeak-ng"), std::string::npos) << error;
  setenv("PATH", path.c_str(), 1);
}

// ---- While a voice speaks -------------------------------------------------------

class IpaWhileSpeaking : public testing::TestWithParam<const char16_t*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    if (!test::SelectVoiceNamed(*voice, GetParam())) GTEST_SKIP() << "no voice " << Utf16ToUtf8(GetParam());
    log = std::make_unique<test::EventLog>(*voice);
  }
  void TearDown() override {
    if (voice) voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
  }
  bool Speaking() const {
    SPVOICESTATUS status;
    voice->GetStatus(&status, nullptr);
    return status.dwRunningState == SPRS_IS_SPEAKING;
  }

  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<test::EventLog> log;
};

TEST_P(IpaWhileSpeaking, AnswersAndTheReadingGoesOn) {
  // Minutes of speech: the engine's first piece alone outlasts the test.
  ASSERT_EQ(voice->Speak(test::LongEnglishText(12), SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK)
      << ResultMessage(SPERR_NO_AUDIO_OUTPUT);
  ASSERT_TRUE(log->WaitFor(SPEI_WORD_BOUNDARY, 0, 10s)) << "the reading did not start";
  for (const IpaCase& c : kWords) EXPECT_EQ(Ipa(c.word), c.ipa) << Utf16ToUtf8(c.word);
  EXPECT_TRUE(Speaking());
  ASSERT_EQ(voice->Pause(), S_OK);
  EXPECT_EQ(Ipa(u"apples"), u"ˈæpəlz") << "while paused";
  ASSERT_EQ(voice->Resume(), S_OK);
  EXPECT_TRUE(Speaking());
  EXPECT_TRUE(log->OfKind(SPEI_END_INPUT_STREAM).empty()) << "nothing stopped the reading";
  // A reading stopped midway leaves eSpeak NG with text it had read ahead.
  ASSERT_EQ(voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(10000), S_OK);
  for (const IpaCase& c : kWords) EXPECT_EQ(Ipa(c.word), c.ipa) << "after the stop: " << Utf16ToUtf8(c.word);
}

INSTANTIATE_TEST_SUITE_P(Voices, IpaWhileSpeaking,
                         testing::Values(u"eSpeak NG English (America)", u"Flite English (America) slt"),
                         [](const auto& info) { return info.index == 0 ? "Espeak" : "Flite"; });

// The engine thread speaks with its voice again after the IPA took en-us.
// eSpeak NG's renderings of one text vary by a few samples, so the voice
// shows in the length: German speaks this text a fifth shorter than en-us.
TEST(UsEnglishIpa, VoicesSpeakAsBeforeAfterwards) {
  std::unique_ptr<SpVoice> voice;
  ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
  test::TempDir dir;
  const std::u16string text = u"Guten Morgen, wie geht es dir?";
  auto frames = [&](const char16_t* voiceName) {
    EXPECT_TRUE(test::SelectVoiceNamed(*voice, voiceName));
    EXPECT_EQ(test::RenderToFile(*voice, text, dir.File("out.wav")), S_OK);
    return double(test::ReadWav(dir.File("out.wav")).Frames());
  };
  const double english = frames(u"eSpeak NG English (America)");
  const double before = frames(u"eSpeak NG German");
  EXPECT_EQ(Ipa(u"apples"), u"ˈæpəlz");
  const double after = frames(u"eSpeak NG German");
  EXPECT_GT(english / before, 1.1) << "the two voices tell apart";
  EXPECT_NEAR(after / before, 1.0, 0.02);
}

}  // namespace
}  // namespace tovrin::speech
