/*
 * Checks how a voice is picked from a list of names, then runs ChooseVoiceAtStart against the real
 * engine and a settings file in a temporary folder. The list tests are pure string matching: which
 * wanted name comes first, and which entry contains it. The start tests set an unusual volume and
 * rate beforehand, so both applying settings and leaving them alone are visible. The voice flag
 * goes in and comes out: once it is set, a further call changes nothing.
 */
#include "speech/voice_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "settings/settings_store.h"
#include "speech/text2speech.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using speech::Succeeded;

// An empty expected name means that no candidate is acceptable.
struct PickCase {
  const char* name;
  std::vector<std::string> candidates;
  std::string expected;
};

const char* const kRms = "Flite English (America) rms";
const char* const kSlt = "Flite English (America) slt";
const char* const kKal16 = "Flite English (America) kal16";
// This is the beginning of the kal16 name, which lets a row prove that the shorter name is not
// taken for the longer one.
const char* const kKal = "Flite English (America) kal";
const char* const kEspeakUs = "eSpeak NG English (America)";

// The wanted names rank rms, slt, kal16, then eSpeak for America, wherever they stand in the list.
// List order decides only between entries that match the same wanted name, so "[b]" wins over
// "[a]" when it comes first. "(America, New York City)" does not match because the bracket must
// close right after "America".
const PickCase kPickCases[] = {
    {"RmsBeatsEveryOther", {kEspeakUs, kKal16, kSlt, kRms, kKal}, kRms},
    {"SltBeforeKal16", {kKal16, kSlt, kEspeakUs}, kSlt},
    {"Kal16BeforeEspeak", {kEspeakUs, kKal, kKal16}, kKal16},
    {"KalIsNotKal16", {kKal, kEspeakUs}, kEspeakUs},
    {"EspeakWithoutFlite", {"eSpeak NG English (Great Britain)", kEspeakUs}, kEspeakUs},
    {"CaseOfAsciiLettersIgnored", {"FLITE english (AMERICA) SLT"}, "FLITE english (AMERICA) SLT"},
    {"FirstInOrderWins", {"eSpeak NG English (America) [b]", "eSpeak NG English (America) [a]"},
     "eSpeak NG English (America) [b]"},
    {"OnlyAsciiLettersFold", {"FL\xC4\xB0TE English (America) rms"}, ""},  // U+0130 stays as it is
    {"OtherEnglishIsNoChoice", {"eSpeak NG English (America, New York City)", "Microsoft Anna"}, ""},
    {"NoCandidates", {}, ""},
};

class PickPreferredVoiceTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickPreferredVoiceTest, ChoosesByNeedleOrderThenListOrder) {
  EXPECT_EQ(PickPreferredVoice(GetParam().candidates), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PickPreferredVoiceTest, testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected value is the whole entry in its own spelling, not the needle, or empty if nothing
// matches.
struct FindCase {
  const char* name;
  std::vector<std::string> candidates;
  std::string needle;
  std::string expected;
};

// The needle is not trimmed, so "vw " with its blank is not found in "VW". For "b" the answer is
// "ab", the first entry holding it, although "abc" holds it as well. Case folding leaves the bytes
// of multi-byte characters alone.
const FindCase kFindCases[] = {
    {"NeedleCaseIgnored", {"MICROSOFT ANNA"}, "microsoft Anna", "MICROSOFT ANNA"},
    {"AnywhereInTheName", {"The Microsoft Anna voice"}, "microsoft anna", "The Microsoft Anna voice"},
    {"TrailingBlankMatters", {"VW"}, "vw ", ""},
    {"FirstContainingEntry", {"a", "ab", "abc"}, "b", "ab"},
    {"MultiByteBytesUntouched", {"\xE5\xBE\xAE\xE8\xBD\xAF Anna"}, "\xE5\xBE\xAE\xE8\xBD\xAF anna",
     "\xE5\xBE\xAE\xE8\xBD\xAF Anna"},
    {"NotFound", {"Microsoft Sam"}, "anna", ""},
};

class FindVoiceContainingTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindVoiceContainingTest, ReturnsFirstEntryContainingNeedleUnchanged) {
  EXPECT_EQ(FindVoiceContaining(GetParam().candidates, GetParam().needle), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FindVoiceContainingTest, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ChooseVoiceAtStart against the real engine and a real INI file.
class ChooseVoiceAtStartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(speech.Initialize({}), 1) << speech.lastError;
    // Values the stored or default settings must visibly replace.
    ASSERT_TRUE(Succeeded(speech.voice->SetVolume(37)));
    ASSERT_TRUE(Succeeded(speech.voice->SetRate(5)));
    // Kept so that a test can show that the voice did not change.
    initialVoice = CurrentVoiceName();
  }

  std::u16string CurrentVoiceName() {
    speech::SpObjectToken token;
    std::u16string name;
    EXPECT_TRUE(Succeeded(speech.voice->GetVoice(&token)));
    EXPECT_TRUE(Succeeded(token.GetStringValue(u"", &name)));
    return name;
  }

  // Gives the names in the engine's order as UTF-8, the form the settings file uses; a voice whose
  // description cannot be read is left out.
  std::vector<std::string> InstalledNames() {
    std::vector<std::string> names;
    for (int i = 0; i < speech.GetVoiceCount(); ++i) {
      std::u16string d;
      if (Succeeded(speech.GetVoiceDescription(i, &d))) names.push_back(Utf16ToUtf8(d));
    }
    return names;
  }

  uint16_t Volume() {
    uint16_t v = 0;
    speech.voice->GetVolume(&v);
    return v;
  }
  long Rate() {
    long r = 0;
    speech.voice->GetRate(&r);
    return r;
  }

  test::TempDir dir;
  // Built from dir, which must therefore be declared above it. Tests that need a stored setting
  // write the file themselves.
  std::string ini = dir.File("Tovrin.ini");
  CText2Speech speech;
  std::u16string initialVoice;
  // Starts false, as in a program that has not chosen a voice yet; ChooseVoiceAtStart sets it.
  bool voiceChosen = false;
};

TEST_F(ChooseVoiceAtStartTest, FirstRunWithoutIniChoosesAndStoresTheBestVoice) {
  const std::vector<std::string> names = InstalledNames();
  // The expected voice depends on the machine: rms where Flite is installed, otherwise the
  // American eSpeak voice.
  const bool withFlite = std::find(names.begin(), names.end(), kRms) != names.end();
  const std::string best = withFlite ? kRms : kEspeakUs;
  ChooseVoiceAtStart(speech, voiceChosen, ini);
  EXPECT_EQ(Volume(), 100);
  EXPECT_EQ(Rate(), 0);
  EXPECT_TRUE(voiceChosen);
  EXPECT_EQ(Utf16ToUtf8(CurrentVoiceName()), best);
  // The whole file is compared, so the default volume 100 and rate 0 must be applied without being
  // stored.
  EXPECT_EQ(test::ReadFile(ini), "[Voice]\nName=" + best + "\n");
}

// An unknown stored name still counts as a choice. Volume and rate are taken from the file, the
// voice stays, and the name is not replaced by a preferred one, so the user's setting is not lost.
TEST_F(ChooseVoiceAtStartTest, StoredNameOfNoVoiceIsWrittenBackAndSetsFlag) {
  test::WriteFile(ini, "[Voice]\nName=Nobody Speaks Here\nVolume=40\nRate=-3\n");
  ChooseVoiceAtStart(speech, voiceChosen, ini);
  EXPECT_TRUE(voiceChosen);
  EXPECT_EQ(ReadVoiceName(ini), "Nobody Speaks Here");
  EXPECT_EQ(Volume(), 40);
  EXPECT_EQ(Rate(), -3);
  EXPECT_EQ(CurrentVoiceName(), initialVoice);
}

TEST_F(ChooseVoiceAtStartTest, StoredDisplayNameInOtherCaseSelectsThatVoice) {
  std::vector<std::string> names = InstalledNames();
  ASSERT_GE(names.size(), 2u);
  // The last voice, so it is not the one already in use.
  std::string wanted = names.back();
  ASSERT_NE(Utf8ToUtf16(wanted), initialVoice);
  std::string stored = wanted;
  // Only ASCII letters are raised, so the stored name differs from the display name in case alone.
  for (char& c : stored) c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  WriteVoiceName(ini, stored);
  ChooseVoiceAtStart(speech, voiceChosen, ini);
  EXPECT_TRUE(voiceChosen);
  EXPECT_EQ(Utf16ToUtf8(CurrentVoiceName()), wanted);
  // The file keeps the spelling it had and does not take over the display name.
  EXPECT_EQ(ReadVoiceName(ini), stored);
}

// A name of 250 letters is treated like any other unknown one: the voice stays and the name is
// kept at full length, not cut.
TEST_F(ChooseVoiceAtStartTest, NameLongerThanConversionBufferMatchesNothingAndIsKept) {
  std::string longName(250, 'x');
  WriteVoiceName(ini, longName);
  ChooseVoiceAtStart(speech, voiceChosen, ini);
  EXPECT_TRUE(voiceChosen);
  EXPECT_EQ(ReadVoiceName(ini), longName);
  EXPECT_EQ(CurrentVoiceName(), initialVoice);
}

TEST_F(ChooseVoiceAtStartTest, ReturnsAtOnceOnceChosen) {
  test::WriteFile(ini, "[Voice]\nName=Nobody Speaks Here\nVolume=40\n");
  // With the flag already set the stored volume 40 must not be applied, so the 37 and 5 from SetUp
  // remain.
  voiceChosen = true;
  ChooseVoiceAtStart(speech, voiceChosen, ini);
  EXPECT_EQ(Volume(), 37);
  EXPECT_EQ(Rate(), 5);
}

}  // namespace
}  // namespace tovrin
