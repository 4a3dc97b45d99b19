// Applying the pronunciation dictionary: what the voice gets, and the way
// back to the text's own positions.
#include "text/lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_codec.h"

namespace tovrin {
namespace {

// A rule is written as the word, its reading, whether it matches whole words only, and whether
// case counts. Rows that stop after two values get whole-word, any-case matching.
struct ApplyCase {
  const char* name;
  std::vector<LexiconRule> rules;
  const char16_t* text;
  const char16_t* spoken;
};

class Apply : public testing::TestWithParam<ApplyCase> {};

TEST_P(Apply, GivesTheVoiceTheReadings) {
  const ApplyCase& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(Lexicon(c.rules).Apply(c.text, EngineKind::Espeak).spoken), Utf16ToUtf8(c.spoken));
}

// Text taken by one match isn't looked at again: in abc the rule for ab uses up the b, so bc finds
// nothing and the result is Xc. Where several rules fit at one place the longest wins, and a rule
// that minds case goes before one that doesn't. A whole word needs no blank behind it: C++ matches
// in C++11, and 北京 in front of 大学.
const ApplyCase kApplyCases[] = {
    {"WholeWordAnyCase", {{"cat", "dog"}}, u"The cat, the Cat and the CAT.", u"The dog, the dog and the dog."},
    {"WholeWordOnly", {{"cat", "dog"}}, u"cat category concat cat's bobcat-cat", u"dog category concat dog's bobcat-dog"},
    {"Anywhere", {{"ph", "f", false}}, u"phone graph Philip", u"fone graf filip"},
    {"MatchCase", {{"US", "you ess", true, true}}, u"US us Us", u"you ess us Us"},
    {"CaseMindingRuleFirst", {{"us", "uss"}, {"US", "you ess", true, true}}, u"US us", u"you ess uss"},
    {"LongestAtOnePlace", {{"New", "noo"}, {"New York", "nork"}}, u"New York and New Delhi", u"nork and noo Delhi"},
    {"PhraseOverALineBreak", {{"New York", "nork"}}, u"in New\nYork", u"in nork"},
    {"LeftmostWins", {{"ab", "X", false}, {"bc", "Y", false}}, u"abc", u"Xc"},
    {"ReadingsAreNotReadAgain", {{"cat", "dog"}, {"dog", "cat"}}, u"cat dog", u"dog cat"},
    {"WordEndingInPunctuation", {{"C++", "see plus plus"}}, u"C++ and C++11", u"see plus plus and see plus plus11"},
    {"AccentsAndChinese", {{"café", "kaffay"}, {"北京", "bay jing"}}, u"Café 北京大学", u"kaffay bay jing大学"},
    {"NoRules", {}, u"Nothing changes.", u"Nothing changes."},
};

INSTANTIATE_TEST_SUITE_P(Table, Apply, testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The range of the text that each given range of the spoken text maps to.
std::vector<std::u16string> MappedBack(const LexiconText& spoken, std::u16string_view text,
                                       const std::vector<std::pair<int, int>>& ranges) {
  std::vector<std::u16string> words;
  for (const auto& [start, end] : ranges) {
    // The range is half-open, so its length is end minus start. substr throws if the start lies
    // beyond the text.
    const TextRange r = MapSpokenRange(spoken, start, end);
    words.push_back(std::u16string(text.substr(size_t(r.start), size_t(r.end - r.start))));
  }
  return words;
}

TEST(MapSpokenRange, EachReadingMapsToExactlyItsWord) {
  const std::u16string text = u"The cat sat. GPL 😀 ok";
  const LexiconText spoken = Lexicon({{"cat", "dog"}, {"GPL", "gee pee ell"}}).Apply(text, EngineKind::Espeak);
  ASSERT_EQ(Utf16ToUtf8(spoken.spoken), "The dog sat. gee pee ell 😀 ok");
  // One entry for each spoken unit and one for the end, so that an exclusive end of 30 can be
  // looked up too.
  ASSERT_EQ(spoken.spokenToText.size(), spoken.spoken.size() + 1);
  // A part of a reading, such as pee at 17 to 20, still gives the whole of GPL. Behind it the
  // positions differ: the emoji is at 25 in the spoken text and at 17 in the original.
  EXPECT_EQ(MappedBack(spoken, text, {{0, 3}, {4, 7}, {8, 11}, {13, 16}, {17, 20}, {21, 24}, {13, 24}, {25, 27}, {28, 30}}),
            (std::vector<std::u16string>{u"The", u"cat", u"sat", u"GPL", u"GPL", u"GPL", u"GPL", u"😀", u"ok"}));
  // Spoken start and end come first, then those in the text.
  EXPECT_EQ(spoken.replacements, (std::vector<SpokenReplacement>{{4, 7, 4, 7}, {13, 24, 13, 16}}));
  EXPECT_EQ(spoken.spokenToText.back(), text.size());
}

TEST(MapSpokenRange, EmptyAndOutOfRangeRangesStayInTheText) {
  const std::u16string text = u"a cat";
  const LexiconText spoken = Lexicon(std::vector<LexiconRule>{{"cat", "kitty kat"}}).Apply(text, EngineKind::Espeak);
  // The reading fills 2 to 11 of the spoken text, so position 5 falls back to the start of cat.
  EXPECT_EQ(MapSpokenRange(spoken, 5, 5).start, 2);  // inside the reading
  EXPECT_EQ(MapSpokenRange(spoken, 5, 5).end, 2);
  EXPECT_EQ(MapSpokenRange(spoken, -3, 100).start, 0);
  EXPECT_EQ(MapSpokenRange(spoken, -3, 100).end, 5);
}

TEST(LexiconPhonemes, GoToEspeakOnlyAndTheTextsOwnBracketsAreBrokenUp) {
  const Lexicon lexicon({{"GPL", "[[dZi:pi:'El]]"}, {"cat", "dog"}});
  const LexiconText espeak = lexicon.Apply(u"[[x]] GPL cat [GPL", EngineKind::Espeak);
  // The second bracket of the text's own [[ becomes a blank, so espeak doesn't take x for
  // phonemes. The single [ before the last GPL becomes one too, or it would run into the brackets
  // of the reading.
  EXPECT_EQ(Utf16ToUtf8(espeak.spoken), "[ x]] [[dZi:pi:'El]] dog  [[dZi:pi:'El]]");
  EXPECT_TRUE(espeak.phonemes);
  const LexiconText flite = lexicon.Apply(u"[[x]] GPL cat", EngineKind::Flite);
  // For Flite the phoneme rule is passed over and GPL stays as written, while the plain rule for
  // cat still applies.
  EXPECT_EQ(Utf16ToUtf8(flite.spoken), "[[x]] GPL dog");
  EXPECT_FALSE(flite.phonemes);
  // No phoneme reading is put in here, so the text's brackets stay whole even for espeak.
  EXPECT_EQ(Utf16ToUtf8(lexicon.Apply(u"[[x]] cat", EngineKind::Espeak).spoken), "[[x]] dog");
}

}  // namespace
}  // namespace tovrin
