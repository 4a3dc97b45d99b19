/*
 * Checks the mapping of locales to language numbers on its own, then drives CText2Speech over the
 * real speech runtime: events, the voice list, choosing a voice by name and saving to wave files.
 * Most engine tests share a fixture that initializes a fresh engine and has a temporary folder.
 * Expected voice names are enumerated at run time, so the tests do not depend on particular
 * voices, though choosing by name needs at least two. Saving redirects the voice to a file, so
 * several tests check afterwards that it is back on the sound output.
 */
#include "speech/text2speech.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "temp_dir.h"
#include "wav_reader.h"

namespace tovrin {
namespace {

using namespace speech;

// ---- Pure helpers ----------------------------------------------------------

struct LocaleCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* locale;
  // 0 stands for a locale that is not recognized.
  uint16_t id;
};

// The encoding and the "@" modifier do not affect the result. "C" counts as US English, but an
// empty locale gives 0. "english" must not match merely because it begins with "en".
const LocaleCase kLocaleCases[] = {
    {"ChineseChina", "zh_CN.UTF-8", 0x804}, {"ChineseTaiwan", "zh_TW", 0x404},
    {"EnglishUs", "en_US.UTF-8", 0x409},    {"EnglishUk", "en_GB", 0x809},
    {"BareEnglish", "en", 0x409},           {"GermanWithModifier", "de_DE@euro", 0x407},
    {"PosixC", "C", 0x409},                 {"NotAPrefixWord", "english", 0},
    {"Unknown", "xx_YY", 0},                {"Empty", "", 0},
};

class LanguageIdForLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageIdForLocaleTest, MapsLocaleToLanguageNumber) {
  EXPECT_EQ(LanguageIdForLocale(GetParam().locale), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageIdForLocaleTest, testing::ValuesIn(kLocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The engine over the real runtime ---------------------------------------

using test::ReadWav;

// Lists the installed voices straight from the token category, without going through CText2Speech,
// so its own count and order can be checked against this list.
std::vector<SpObjectToken> VoiceTokens() {
  SpObjectTokenCategory category;
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  EXPECT_TRUE(Succeeded(category.SetId(SPCAT_VOICES, false)));
  // No attributes are required or preferred, so no voice is filtered out. An EXPECT does not leave
  // the function, which is why the loop tests the pointer before using it.
  EXPECT_TRUE(Succeeded(category.EnumTokens(nullptr, nullptr, &tokens)));
  std::vector<SpObjectToken> all;
  SpObjectToken token;
  uint32_t fetched = 0;
  while (tokens && Succeeded(tokens->Next(1, &token, &fetched)) && fetched == 1) all.push_back(token);
  return all;
}

// The default value holds the voice's display name, which the tests compare with descriptions and
// with the current voice.
std::u16string DefaultValue(const SpObjectToken& token) {
  std::u16string value;
  EXPECT_TRUE(Succeeded(token.GetStringValue(u"", &value)));
  return value;
}

// Empties the voice's event queue and returns the ids in order. A second call would not see the
// same events again, so tests keep the list and search it.
std::vector<uint16_t> QueuedEventIds(SpVoice& voice) {
  std::vector<uint16_t> ids;
  SPEVENT event;
  uint32_t fetched = 0;
  while (Succeeded(voice.GetEvents(1, &event, &fetched)) && fetched == 1) {
    ids.push_back(event.eEventId);
    // An event can own memory or an object through its parameter, so each one must be cleared. The
    // id is copied first.
    SpClearEvent(&event);
  }
  return ids;
}

bool Contains(const std::vector<uint16_t>& ids, uint16_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class EngineTest : public testing::Test {
 protected:
  // An empty callback means no notification. A fatal failure here keeps the test body from running
  // with an engine that did not start.
  void SetUp() override { ASSERT_EQ(speech.Initialize({}), 1) << speech.lastError; }

  std::u16string CurrentVoiceName() {
    SpObjectToken token;
    EXPECT_TRUE(Succeeded(speech.voice->GetVoice(&token)));
    return DefaultValue(token);
  }

  test::TempDir dir;
  // Declared after dir and therefore destroyed before it, so the engine is gone by the time the
  // folder object is.
  CText2Speech speech;
};

TEST_F(EngineTest, InitializeWithoutNotifyCreatesVoiceAndAudioOut) {
  EXPECT_TRUE(speech.lastError.empty());
  EXPECT_NE(speech.voice, nullptr);
  EXPECT_NE(speech.audioOut, nullptr) << "the test environment has a sound server";
}

TEST_F(EngineTest, WithoutNotifyOnlyVisemeInterestQueuesNoWordEvents) {
  // SPF_DEFAULT speaks synchronously, so what the sentence queues is there when the call returns
  // and a missing id is not just late.
  ASSERT_TRUE(Succeeded(speech.voice->Speak(u"Hello there.", SPF_DEFAULT, nullptr)));
  std::vector<uint16_t> ids = QueuedEventIds(*speech.voice);
  EXPECT_FALSE(Contains(ids, SPEI_WORD_BOUNDARY));
  EXPECT_FALSE(Contains(ids, SPEI_END_INPUT_STREAM));
}

TEST(EngineNotifyTest, WithNotifyAllSpeechEventsAreQueuedAndAnnounced) {
  // Atomic because the callback may run on another thread, and declared before the engine so that
  // it outlives the callback that refers to it.
  std::atomic<int> announced = 0;
  CText2Speech speech;
  ASSERT_EQ(speech.Initialize([&] { ++announced; }), 1) << speech.lastError;
  ASSERT_TRUE(Succeeded(speech.voice->Speak(u"Hello there.", SPF_DEFAULT, nullptr)));
  std::vector<uint16_t> ids = QueuedEventIds(*speech.voice);
  EXPECT_TRUE(Contains(ids, SPEI_WORD_BOUNDARY));
  EXPECT_TRUE(Contains(ids, SPEI_END_INPUT_STREAM));
  EXPECT_GT(announced.load(), 0);
}

// A voice's index is its place in the enumeration, so both lists must agree in length and order,
// not just in content.
TEST_F(EngineTest, VoiceCountAndDescriptionsFollowEnumeration) {
  std::vector<SpObjectToken> tokens = VoiceTokens();
  ASSERT_FALSE(tokens.empty());
  ASSERT_EQ(speech.GetVoiceCount(), static_cast<int>(tokens.size()));
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::u16string description;
    ASSERT_TRUE(Succeeded(speech.GetVoiceDescription(static_cast<int>(i), &description)));
    EXPECT_EQ(description, DefaultValue(tokens[i])) << "voice " << i;
    EXPECT_FALSE(description.empty());
  }
}

TEST_F(EngineTest, DescriptionOutsideTheListIsRefused) {
  int count = speech.GetVoiceCount();
  // The index equal to the count is the first one past the end. The text is filled and the error
  // cleared in each round, so an empty text and the message can only come from this call.
  for (int index : {count, count + 5, -1}) {
    std::u16string description = u"left over";
    speech.lastError.clear();
    EXPECT_TRUE(Failed(speech.GetVoiceDescription(index, &description))) << index;
    EXPECT_EQ(speech.lastError, "Error to get voice token") << index;
    EXPECT_TRUE(description.empty()) << index;
  }
}

TEST_F(EngineTest, TokenDescriptionFallsBackToDefaultValue) {
  SpObjectToken token = VoiceTokens().at(0);
  // The result is the token's default value for each language asked for, 0 included.
  for (uint16_t language : {0x409, 0x804, 0x0}) {
    std::u16string description;
    EXPECT_TRUE(Succeeded(ReadTokenDescription(token, language, &description)));
    EXPECT_EQ(description, DefaultValue(token)) << language;
  }
}

// The installed names are known only at run time, so a row holds a function that respells the real
// name, and whether that spelling should change the voice.
struct ByNameCase {
  const char* name;
  std::u16string (*spell)(const std::u16string& displayName);
  bool selects;
};

std::u16string AsListed(const std::u16string& n) { return n; }
// Changes only ASCII letters; other characters in a name stay as they are.
std::u16string Upper(const std::u16string& n) {
  std::u16string s = n;
  for (char16_t& c : s) c = (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c;
  return s;
}
std::u16string Lower(const std::u16string& n) {
  std::u16string s = n;
  for (char16_t& c : s) c = (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c;
  return s;
}
std::u16string WithBlank(const std::u16string& n) { return n + u" "; }
// One unit short of the full name, so a search that accepts partial names would wrongly select the
// voice.
std::u16string Prefix(const std::u16string& n) { return n.substr(0, n.size() - 1); }
std::u16string Empty(const std::u16string&) { return u""; }

const ByNameCase kByNameCases[] = {
    {"AsListed", AsListed, true}, {"UpperCase", Upper, true},  {"LowerCase", Lower, true},
    {"TrailingBlank", WithBlank, false}, {"Prefix", Prefix, false}, {"Empty", Empty, false},
};

// Takes the parameter through WithParamInterface because EngineTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SetVoiceByNameTest : public EngineTest, public testing::WithParamInterface<ByNameCase> {};

// A name that matches nothing is no error: the call succeeds and the voice stays.
TEST_P(SetVoiceByNameTest, SelectsOnlyWholeNameMatchesAndOtherwiseSucceedsUnchanged) {
  std::vector<SpObjectToken> tokens = VoiceTokens();
  ASSERT_GE(tokens.size(), 2u);
  std::u16string before = CurrentVoiceName();
  std::u16string target = DefaultValue(tokens.back());
  // If the target were already in use, a selected and an unchanged voice would look the same.
  ASSERT_NE(target, before);
  EXPECT_TRUE(Succeeded(speech.SetVoiceByName(GetParam().spell(target))));
  EXPECT_EQ(CurrentVoiceName(), GetParam().selects ? target : before);
}

INSTANTIATE_TEST_SUITE_P(Table, SetVoiceByNameTest, testing::ValuesIn(kByNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SpeakToWaveFileWritesCdQualityStereoSpeech) {
  std::string path = dir.File("out.wav");
  ASSERT_TRUE(speech.SpeakToWaveFile("Hello world, this is a test.", path)) << speech.lastError;
  const test::WavContent wav = ReadWav(path);
  ASSERT_TRUE(wav.Opened());
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_GT(wav.Frames(), 44100u / 2);  // more than half a second of speech
  EXPECT_GT(PeakIn(wav), 1000);              // not silence
}

TEST_F(EngineTest, SpeakToWaveFileReplacesAnExistingFile) {
  std::string path = dir.File("old.wav");
  // The old content is no wave data, so the file opens only if the save really replaced its
  // beginning.
  test::WriteFile(path, std::string(100000, 'j'));
  ASSERT_TRUE(speech.SpeakToWaveFile("Replaced.", path)) << speech.lastError;
  const test::WavContent wav = ReadWav(path);
  ASSERT_TRUE(wav.Opened());
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_GT(PeakIn(wav), 1000);
}

// The temporary folder has a new path in each test, so a row holds a function that builds the bad
// path from it.
struct BadPathCase {
  const char* name;
  std::string (*path)(const test::TempDir& dir);
  const char* errorStart;
};

std::string MissingFolder(const test::TempDir& d) { return d.File("no/such/folder/out.wav"); }
std::string AFolder(const test::TempDir& d) { return d.path(); }
// A name of 5000 letters is reported with a message of its own, apart from the failures to create
// the file.
std::string TooLong(const test::TempDir& d) { return d.File(std::string(5000, 'a') + ".wav"); }

const BadPathCase kBadPathCases[] = {
    {"MissingFolder", MissingFolder, "Error creating wave file"},
    {"ExistingFolder", AFolder, "Error creating wave file"},
    {"TooLong", TooLong, "Error wave file path too long"},
};

class SpeakToBadPathTest : public EngineTest, public testing::WithParamInterface<BadPathCase> {};

TEST_P(SpeakToBadPathTest, ReportsFailureAndRoutesVoiceBack) {
  EXPECT_FALSE(speech.SpeakToWaveFile("Nothing to keep.", GetParam().path(dir)));
  EXPECT_TRUE(speech.lastError.starts_with(GetParam().errorStart)) << speech.lastError;
  // A failed save must not leave a wave stream behind.
  EXPECT_EQ(speech.waveStream, nullptr);
  // The voice speaks aloud again afterwards.
  EXPECT_TRUE(Succeeded(speech.voice->Speak(u"Back.", SPF_DEFAULT, nullptr)));
  std::shared_ptr<ISpStreamFormat> after;
  speech.voice->GetOutputStream(&after);
  // A file stream would be an ISpStream, so the cast tells whether the voice still points at one.
  EXPECT_EQ(std::dynamic_pointer_cast<ISpStream>(after), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeakToBadPathTest, testing::ValuesIn(kBadPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SavingWorksAfterReadingWasPausedAndThenStopped) {
  // The stop purges the paused voice but leaves it paused: the save must not wait for a resume.
  ASSERT_TRUE(Succeeded(speech.voice->Speak(u"Reading this aloud, then pausing.", SPF_ASYNC, nullptr)));
  // The text was queued asynchronously, so the pause comes while the voice still has it to read.
  speech.voice->Pause();
  // Empty text with the purge flag is the stop: it discards what is queued and adds nothing to
  // say.
  speech.voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
  const std::string path = dir.File("after-pause.wav");
  ASSERT_TRUE(speech.SpeakToWaveFile("Saved after a pause and a stop.", path)) << speech.lastError;
  EXPECT_GT(ReadWav(path).Frames(), 44100u);
}

TEST_F(EngineTest, AfterSavingTheVoiceSpeaksToTheSoundOutputAgain) {
  ASSERT_TRUE(speech.SpeakToWaveFile("Saved.", dir.File("saved.wav"))) << speech.lastError;
  std::shared_ptr<ISpStreamFormat> output;
  speech.voice->GetOutputStream(&output);
  EXPECT_EQ(std::dynamic_pointer_cast<ISpStream>(output), nullptr);
  // Must be the very stream the engine held as its output, not just some stream that is no file.
  EXPECT_EQ(output, speech.outputStream);
  EXPECT_TRUE(Succeeded(speech.voice->Speak(u"Aloud.", SPF_DEFAULT, nullptr)));
}

}  // namespace
}  // namespace tovrin
