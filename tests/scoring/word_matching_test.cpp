/*
 * Checks how a sentence is cut into words and how these are matched with the words a recogniser
 * returned, all on plain text without audio. Each table case sends its sentence through
 * SentenceWords and its recognised text through Split, hands both to MatchWords, and compares the
 * marks, written as one character a word, and the percentage. The remaining tests look at the
 * steps before matching: the range and text of each word, and its spelling in the dictionary's
 * form.
 */
#include "scoring/word_matching.h"

#include <gtest/gtest.h>

#include <sstream>

#include "scoring/word_forms.h"

namespace tovrin::scoring {
namespace {

// Splits at any run of white space; an empty text gives no words, which stands for a recogniser
// that heard nothing.
std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "+" heard, "-" missed, "?" unknown, one a sentence word.
std::string Describe(const SentenceMatch& match) {
  std::string marks;
  for (const WordMark& m : match.marks)
    marks += m.hearing == WordHearing::Heard ? '+' : m.hearing == WordHearing::Missed ? '-' : '?';
  return marks;
}

// `marks` has one character for each word of the sentence, not for each recognised one, so "3.14"
// heard as four words is still a single "+".
struct MatchCase {
  const char* name;
  std::u16string sentence;
  std::string recognised;
  std::string marks;
  std::optional<int> percent;
  // One flag for each sentence word, false for a word the recogniser cannot know. Left empty, as
  // in most cases here, all words are scored.
  std::vector<bool> hearable = {};
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchWordsTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchWordsTest, MarksEachWordOfTheSentence) {
  const MatchCase& c = GetParam();
  const SentenceMatch match = MatchWords(SentenceWords(c.sentence), Split(c.recognised), c.hearable);
  EXPECT_EQ(Describe(match), c.marks);
  // Compares optionals, so no percentage at all differs from 0: a sentence with nothing to score
  // has none, while one that was wholly missed has 0.
  EXPECT_EQ(match.Percent(), c.percent);
}

// Percentages are rounded to the nearest whole: 1 of 6 is 17, 2 of 3 is 67. Words must match in
// order, so "blue red" against "red green blue" can give only one of its two words, 1 of 3 or 33.
// A number or hyphenated word counts only when heard whole: "one hundred" does not make 105.
// Unknown words leave the total, so "?++" is 2 of 2 and 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchWordsTest,
    ::testing::Values(
        MatchCase{"Exact", u"The cat sat on the mat.", "the cat sat on the mat", "++++++", 100},
        MatchCase{"CaseAndPunctuation", u"\u201cHello,\u201d she said!", "HELLO she Said", "+++", 100},
        MatchCase{"MissingWord", u"I went to the shop", "i went the shop", "++-++", 80},
        MatchCase{"ExtraWordsIgnored", u"Good morning", "uh good uh morning everyone", "++", 100},
        MatchCase{"OutOfOrderCountsOnce", u"red green blue", "blue red", "--+", 33},
        MatchCase{"NothingRecognised", u"hello world", "", "--", 0},
        MatchCase{"DifferentSentence", u"The cat sat on the mat", "a dog ran in the park", "----+-", 17},
        MatchCase{"DigitsReadAsWords", u"I have 3 cats", "i have three cats", "++++", 100},
        MatchCase{"Year", u"Born in 1995.", "born in nineteen ninety five", "+++", 100},
        MatchCase{"YearAsCardinal", u"Born in 1995.", "born in one thousand nine hundred ninety five", "+++", 100},
        MatchCase{"GroupedThousands", u"It costs 1,250 dollars", "it costs one thousand two hundred fifty dollars",
                  "++++", 100},
        MatchCase{"BritishAnd", u"about 105 people", "about one hundred and five people", "+++", 100},
        MatchCase{"NumberHalfHeard", u"about 105 people", "about one hundred people", "+-+", 67},
        MatchCase{"Decimal", u"pi is 3.14", "pi is three point one four", "+++", 100},
        MatchCase{"Ordinal", u"the 21st century", "the twenty first century", "+++", 100},
        MatchCase{"ContractionInText", u"I don't know", "i do not know", "+++", 100},
        MatchCase{"ContractionHeard", u"I do not know", "i don't know", "++++", 100},
        MatchCase{"IrregularNegative", u"It won't rain", "it will not rain", "+++", 100},
        MatchCase{"CannotAndCant", u"I cannot swim", "i can't swim", "+++", 100},
        MatchCase{"ApostropheSIs", u"She's here", "she is here", "++", 100},
        MatchCase{"ApostropheSHas", u"He's gone", "he has gone", "++", 100},
        MatchCase{"WouldContracted", u"I would go", "i'd go", "+++", 100},
        MatchCase{"PossessiveHeardAsPlural", u"my daughter's birthday", "my daughters birthday", "+++", 100},
        MatchCase{"PossessiveHeardAsItself", u"my daughter's birthday", "my daughter's birthday", "+++", 100},
        MatchCase{"CurlyApostrophe", u"don\u2019t stop", "don't stop", "++", 100},
        MatchCase{"Hyphenated", u"a well-known fact", "a well known fact", "+++", 100},
        MatchCase{"HyphenatedHalfHeard", u"a well-known fact", "a well fact", "+-+", 67},
        MatchCase{"HyphenatedJoined", u"send an e-mail", "send an email", "+++", 100},
        MatchCase{"HyphenatedNumber", u"twenty-one days", "twenty one days", "++", 100},
        MatchCase{"BritishSpelling", u"the colour of the centre", "the color of the center", "+++++", 100},
        MatchCase{"BritishSpellingIse", u"I realise it", "i realize it", "+++", 100},
        MatchCase{"Abbreviation", u"Mr. Smith arrived", "mister smith arrived", "+++", 100},
        MatchCase{"Initials", u"the U.S. army", "the u. s. army", "+++", 100},
        MatchCase{"Accent", u"a caf\u00e9 in Z\u00fcrich", "a cafe in zurich", "++++", 100},
        MatchCase{"ChineseBetweenWords", u"Hello \u4f60\u597d world", "hello world", "++", 100},
        MatchCase{"UnknownWordNotScored", u"Tovrin reads aloud", "reads aloud", "?++", 100, {false, true, true}},
        MatchCase{"OnlyUnknownWords", u"Tovrin", "", "?", std::nullopt, {false}},
        MatchCase{"NoWordsAtAll", u"\u4f60\u597d\u3002", "hello", "", std::nullopt}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// With the offset 10 the emoji fills 10 and 11 and the space 12, so the first word starts at 13
// and its five units end before 18. Ends are exclusive, and the full stop after "U.S" is outside
// its range.
TEST(SentenceWordsTest, GivesEachWordItsUtf16Range) {
  // "😀" takes two UTF-16 units; the offset moves every range.
  const std::vector<SentenceWord> words = SentenceWords(u"\U0001F600 Don\u2019t stop, 1,200 well-known U.S.", 10);
  // Stops the test on a wrong count, since the loop below indexes both expected lists by it.
  ASSERT_EQ(words.size(), 5u);
  const std::vector<std::pair<int, int>> ranges = {{13, 18}, {19, 23}, {25, 30}, {31, 41}, {42, 45}};
  const std::vector<std::string> texts = {"Don\u2019t", "stop", "1,200", "well-known", "U.S"};
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(std::make_pair(words[i].start, words[i].end), ranges[i]) << i;
    EXPECT_EQ(words[i].text, texts[i]) << i;
  }
}

// Outer quotes and commas go, letters become small and lose their accents, and the typographic
// apostrophe and hyphen become the plain ones. Punctuation alone leaves an empty string.
TEST(WordFormsTest, SpellsWordsAsTheDictionaryDoes) {
  EXPECT_EQ(DictionarySpelling("\u201cDon\u2019t,"), "don't");
  EXPECT_EQ(DictionarySpelling("Well\u2011known"), "well-known");
  EXPECT_EQ(DictionarySpelling("Caf\u00e9"), "cafe");
  EXPECT_EQ(DictionarySpelling("..."), "");
}

// What stands on both sides decides: a comma between digits stays, as in "3,4", but between
// letters it separates. A hyphen with spaces round it or a doubled one separates as well, unlike
// the one in "well-known".
TEST(SentenceWordsTest, CommasAndHyphensBetweenWordsSeparateThem) {
  const std::vector<SentenceWord> words = SentenceWords(u"red,green - blue--sky 3,4");
  std::vector<std::string> texts;
  for (const SentenceWord& w : words) texts.push_back(w.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"red", "green", "blue", "sky", "3,4"}));
}

}  // namespace
}  // namespace tovrin::scoring
