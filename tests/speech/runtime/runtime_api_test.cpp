// Argument checks, tokens and the small pure rules of the voice.
#include <gtest/gtest.h>

#include <set>

#include "speech/runtime/rate_mapping.h"
#include "speech/runtime/stream_renderer.h"
#include "speech/runtime/voice_impl.h"
#include "speech/runtime/word_events.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {
namespace {

class VoiceApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SpVoice::Create(&voice), S_OK); }
  std::unique_ptr<SpVoice> voice;
};

// Each case starts again from rate 3, a value no case uses, so a refused call has to leave exactly
// 3 behind and an accepted one has to replace it.
TEST_F(VoiceApiTest, RateOutsideItsRangeChangesNothing) {
  struct Case { long rate; bool ok; };
  for (const Case c : {Case{-10, true}, Case{0, true}, Case{10, true}, Case{7, true}, Case{11, false},
                       Case{-11, false}, Case{1000, false}}) {
    SCOPED_TRACE(c.rate);
    ASSERT_EQ(voice->SetRate(3), S_OK);
    const HRESULT hr = voice->SetRate(c.rate);
    long now = 0;
    voice->GetRate(&now);
    EXPECT_EQ(Succeeded(hr), c.ok);
    EXPECT_EQ(now, c.ok ? c.rate : 3);
  }
}

// The same pattern as for the rate, with 40 as the starting value. 65535 is the largest value the
// argument's type can hold, so the check must cover more than the first step past 100.
TEST_F(VoiceApiTest, VolumeOutsideItsRangeChangesNothing) {
  struct Case { uint16_t volume; bool ok; };
  for (const Case c : {Case{0, true}, Case{100, true}, Case{55, true}, Case{101, false}, Case{65535, false}}) {
    SCOPED_TRACE(c.volume);
    ASSERT_EQ(voice->SetVolume(40), S_OK);
    const HRESULT hr = voice->SetVolume(c.volume);
    uint16_t now = 0;
    voice->GetVolume(&now);
    EXPECT_EQ(Succeeded(hr), c.ok);
    EXPECT_EQ(now, c.ok ? c.volume : 40);
  }
}

// The two check bits are 30 and 33: 0x240000100 is 0x200000000 (bit 33) plus 0x40000000 (bit 30)
// plus the event bit 0x100. One of the two is not enough, and the last case shows that the queued
// mask is checked as well as the event mask.
TEST_F(VoiceApiTest, InterestWithoutBothCheckBitsIsRefused) {
  struct Case { const char* name; uint64_t events, queued; HRESULT hr; };
  const Case cases[] = {
      {"the program's first mask", 0x0000000240000100ull, 0x0000000240000100ull, S_OK},
      {"all text-to-speech events", 0x000000024000FFFEull, 0x000000024000FFFEull, S_OK},
      {"no check bits", 0x100, 0x100, E_INVALIDARG},
      {"bit 30 only", 0x40000100ull, 0x40000100ull, E_INVALIDARG},
      {"bit 33 only", 0x200000100ull, 0x200000100ull, E_INVALIDARG},
      {"queued mask without them", SPFEI_ALL_TTS_EVENTS, 0xFFFE, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(voice->SetInterest(c.events, c.queued), c.hr);
  }
}

TEST_F(VoiceApiTest, UnknownSpeakFlagsAreRefused) {
  EXPECT_TRUE(Failed(voice->Speak(u"x", 0x400, nullptr)));
  SPVOICESTATUS s;
  voice->GetStatus(&s, nullptr);
  // A refused call must not use up a stream number, so the last queued stream is still 0.
  EXPECT_EQ(s.ulLastStreamQueued, 0u);
}

TEST(VoiceTokensTest, EveryInstalledVoiceOnceInAStableOrder) {
  SpObjectTokenCategory category;
  ASSERT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
  // Lists the names in the order the category yields them. The lambda returns a value, so it uses
  // EXPECT: a gtest ASSERT returns from its function with nothing.
  auto names = [&] {
    std::unique_ptr<IEnumSpObjectTokens> tokens;
    EXPECT_EQ(category.EnumTokens(nullptr, nullptr, &tokens), S_OK);
    uint32_t count = 0;
    tokens->GetCount(&count);
    std::vector<std::u16string> out;
    SpObjectToken t;
    uint32_t fetched = 0;
    // Asks for one token at a time and ends at the first result other than S_OK; the comparison
    // with GetCount below then catches a list that stops early or runs on.
    while (tokens->Next(1, &t, &fetched) == S_OK) {
      std::u16string name;
      EXPECT_EQ(t.GetStringValue(u"", &name), S_OK);
      out.push_back(name);
    }
    EXPECT_EQ(out.size(), count);
    return out;
  };
  const auto first = names();
  EXPECT_GT(first.size(), 50u);  // espeak-ng-data holds well over a hundred languages
  EXPECT_EQ(names(), first);
  // A set drops duplicates, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::u16string>(first.begin(), first.end()).size(), first.size());
  EXPECT_NE(std::find(first.begin(), first.end(), u"eSpeak NG English (America)"), first.end());
  // A name is typed, stored and read back as it is shown: no blanks around it
  // (eSpeak's own name for Cherokee ends in one).
  for (const std::u16string& name : first) {
    EXPECT_FALSE(name.ends_with(u' ') || name.starts_with(u' ')) << std::string(name.begin(), name.end());
  }
  EXPECT_NE(std::find(first.begin(), first.end(), u"eSpeak NG Cherokee"), first.end());
}

TEST(VoiceTokensTest, DefaultVoiceIsAmericanEnglishAndIdsRoundTrip) {
  SpObjectTokenCategory category;
  ASSERT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
  std::u16string id;
  ASSERT_EQ(category.GetDefaultTokenId(&id), S_OK);
  SpObjectToken token;
  ASSERT_EQ(token.SetId(SPCAT_VOICES, id, false), S_OK);
  std::u16string value;
  ASSERT_EQ(token.GetStringValue(u"Language", &value), S_OK);
  EXPECT_EQ(value, u"en-us");
  ASSERT_EQ(token.GetStringValue(u"Vendor", &value), S_OK);
  EXPECT_EQ(value, u"eSpeak NG");
  // A value the token does not have gives an error of its own, not an empty string with S_OK.
  EXPECT_EQ(token.GetStringValue(u"409", &value), SPERR_NOT_FOUND);
  std::u16string back;
  ASSERT_EQ(token.GetId(&back), S_OK);
  EXPECT_EQ(back, id);
  EXPECT_TRUE(back.starts_with(SPCAT_VOICES));
  // With creation switched off by the last argument, an unknown id is an error even on a token
  // that already holds a good one.
  EXPECT_EQ(token.SetId(SPCAT_VOICES, u"no such voice", false), SPERR_NOT_FOUND);
}

TEST_F(VoiceApiTest, SelectedVoiceIsKept) {
  SpObjectTokenCategory category;
  ASSERT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  ASSERT_EQ(category.EnumTokens(nullptr, nullptr, &tokens), S_OK);
  SpObjectToken third[3];
  uint32_t fetched = 0;
  // S_OK is expected only with all three tokens filled in, so third[2] can be used below.
  ASSERT_EQ(tokens->Next(3, third, &fetched), S_OK);
  ASSERT_EQ(voice->SetVoice(&third[2]), S_OK);
  SpObjectToken now;
  ASSERT_EQ(voice->GetVoice(&now), S_OK);
  std::u16string a, b;
  now.GetId(&a);
  third[2].GetId(&b);
  EXPECT_EQ(a, b);
  // A null token puts the voice back on the default, which the language shows.
  ASSERT_EQ(voice->SetVoice(nullptr), S_OK);
  voice->GetVoice(&now);
  now.GetStringValue(u"Language", &a);
  EXPECT_EQ(a, u"en-us");
}

// Needs a running sound server whose default sink has tovrin_test in its name; without one this
// test fails, it does not skip.
TEST(AudioOutputTokensTest, DefaultSinkWhileAServerAnswers) {
  SpObjectTokenCategory category;
  ASSERT_EQ(category.SetId(SPCAT_AUDIOOUT, true), S_OK);
  std::u16string id;
  ASSERT_EQ(category.GetDefaultTokenId(&id), S_OK);
  SpObjectToken token;
  ASSERT_EQ(token.SetId(u"", id, false), S_OK);
  std::shared_ptr<ISpAudio> audio;
  ASSERT_EQ(token.CreateInstance(&audio), S_OK);
  WAVEFORMATEX format = CdQualityStereoFormat();
  EXPECT_EQ(audio->SetFormat(SPDFID_WaveFormatEx, format), S_OK);
  format.nSamplesPerSec = 22050;
  // Kept in step with the rate: 22,050 frames of 4 bytes are 88,200 bytes a second. The format
  // stays consistent in itself, so it is the rate that gets refused.
  format.nAvgBytesPerSec = 88200;
  EXPECT_EQ(audio->SetFormat(SPDFID_WaveFormatEx, format), SPERR_UNSUPPORTED_FORMAT);
  std::u16string name;
  EXPECT_EQ(token.GetStringValue(u"", &name), S_OK);
  EXPECT_NE(name.find(u"tovrin_test"), std::u16string::npos);
}

// The engines take opposite units. Words a minute grow with the rate, from 175 to 3 x 175 = 525,
// while a duration stretch shrinks, from 1 to 1/3. At -10 both give the same slowdown: 175 / 80 =
// 2.1875 times as long.
TEST(VoiceRulesTest, RateSpansEachEngineFromItsSlowestToThreeTimesNormal) {
  EXPECT_EQ(detail::EspeakWordsPerMinute(-10), 80);  // eSpeak's slowest
  EXPECT_EQ(detail::EspeakWordsPerMinute(0), 175);
  EXPECT_EQ(detail::EspeakWordsPerMinute(10), 525);
  EXPECT_DOUBLE_EQ(detail::FliteDurationStretch(0), 1.0);
  EXPECT_NEAR(detail::FliteDurationStretch(10), 1.0 / 3, 1e-9);
  EXPECT_NEAR(detail::FliteDurationStretch(-10), 175.0 / 80, 1e-9);
}

// Blanks before the element are allowed, other text is not. The element name has to end after
// "speak", which rules out "<speaker>", and the tag must go on after the name, which rules out a
// bare "<speak".
TEST(VoiceRulesTest, MarkupOnlyWhenTheTextOpensWithSpeak) {
  struct Case { const char16_t* text; bool markup; };
  const Case cases[] = {
      {u"<speak>Hi</speak>", true},         {u" \r\n\t<speak version=\"1.0\">Hi</speak>", true},
      {u"<speak/>", true},                  {u"Say <speak>hi</speak>", false},
      {u"<speaker>Hi</speaker>", false},    {u"<p>Hi</p>", false},
      {u"", false},                         {u"<speak", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    EXPECT_EQ(detail::StartsWithSpeakElement(c.text), c.markup);
  }
}

TEST(VoiceRulesTest, SentenceLengthRunsThroughItsClosingPunctuation) {
  struct Case { const char* name; const char16_t* text; uint32_t pos, len; };
  const Case cases[] = {
      {"full stop", u"One two. Three.", 0, 8},
      {"second sentence", u"One two. Three.", 9, 6},
      {"question and quote", u"Is it \u201Cso?\u201D Yes.", 0, 11},
      {"decimal point inside", u"Pi is 3.14 today. Next", 0, 17},
      {"no end", u"No punctuation at all", 0, 21},
      {"blank line", u"Heading\n\nBody.", 0, 7},
      {"paragraph separator", u"Cell\u2029Next.", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::SentenceLengthAt(c.text, c.pos), c.len);
  }
}

// The result is an index into the whole text, not a length, and takes in the blank after the
// sentence. "One two. " ends at 9; from there "Three four. " ends at 21, where the next piece
// would start. Text with no place to cut is returned whole, as the 16 letters are.
TEST(VoiceRulesTest, PiecesEndAfterASentenceWithoutSplittingWords) {
  struct Case { const char* name; std::u16string text; size_t start, min, end; };
  const Case cases[] = {
      {"short text whole", u"One. Two.", 0, 20, 9},
      {"sentence end past the minimum", u"One two. Three four. Five.", 0, 5, 9},
      {"from a later start", u"One two. Three four. Five.", 9, 5, 21},
      {"no sentence end: first space", u"aaaa bbbb cccc dddd eeee ffff gggg", 0, 3, 5},
      {"line break ends a piece", u"Title line\nNext words here", 0, 6, 11},
      {"no space at all", u"abcdefghijklmnop", 0, 4, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::PieceEnd(c.text, c.start, c.min), c.end);
  }
}

}  // namespace
}  // namespace tovrin::speech
