/*
 * Checks the text helpers that find the sentence around a position, tell which characters end one,
 * and prepare text for the voice and for display. Most of the rules are held in tables, so a new
 * case is one more row. Positions count UTF-16 units throughout, which makes an emoji two.
 * FindSentence gives back the index of its last unit, while TrimmedRange gives an end one past it,
 * so the two kinds of expected numbers must not be mixed.
 */
#include "text/sentence_finder.h"

#include <gtest/gtest.h>

#include "text/spoken_text.h"

namespace tovrin {
namespace {

// Makes ASCII of a UTF-16 string for comparing and for failure messages: a unit of 0x80 or above
// becomes its hex number, so U+2029 reads <2029>. The result is not UTF-8. Surrogates are written
// one by one, which shows a pair that was cut in half.
std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Four hex digits, two brackets and the closing zero take 7 of the 8 bytes, and a char16_t
      // cannot need more digits.
      char buf[8];
      snprintf(buf, sizeof buf, "<%04X>", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

struct SentenceCase {
  const char* name;
  std::u16string text;
  int p;
  std::u16string sentence;
  int start;
  // Inclusive, so the empty sentence at 0 has -1 here.
  int last;
};

class FindSentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(FindSentenceTest, FindsTheSentenceAroundThePosition) {
  const SentenceCase& c = GetParam();
  const FoundSentence found = FindSentence(c.p, c.text);
  EXPECT_EQ(Utf8(found.text), Utf8(c.sentence));
  EXPECT_EQ(found.start, c.start);
  EXPECT_EQ(found.last, c.last);
}

// A delimiter directly before the position belongs to the sentence, one further back does not. In
// "one,two" position 4 has the comma at 3 beside it, so the range is 3 to 6; in "Hello. World."
// position 7 has a blank between, so the range starts at 6, behind the full stop at 5. Positions
// outside the text are brought to its nearer end.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSentenceTest,
    ::testing::Values(
        SentenceCase{"CommaWithoutSpaceStartsTheSentence", u"one,two", 4, u",two", 3, 6},
        SentenceCase{"FirstWordRunsToTheComma", u"one,two", 0, u"one,", 0, 3},
        SentenceCase{"NoDelimiterIsTheWholeText", u"no delimiter here", 3,
                     u"no delimiter here", 0, 16},
        SentenceCase{"SpaceAfterFullStopStaysInTheSentence", u"Hello. World.", 7, u" World.",
                     6, 12},
        SentenceCase{"PositionZero", u"Go! Now.", 0, u"Go!", 0, 2},
        SentenceCase{"PositionAtTheEnd", u"Hi. There", 9, u" There", 3, 8},
        SentenceCase{"PositionAtTheEndAfterADelimiter", u"Hi.", 3, u".", 2, 2},
        SentenceCase{"PositionOnADelimiter", u"a.b", 1, u"a.", 0, 1},
        SentenceCase{"SemicolonAndQuestionMark", u"x; y? z", 3, u" y?", 2, 4},
        SentenceCase{"ChineseCommaBeforeTheWord", u"你好，世界。再见", 3, u"，世界。", 2, 5},
        SentenceCase{"ChineseFullStopBeforeTheWord", u"你好，世界。再见", 6, u"。再见", 5, 7},
        SentenceCase{"FullWidthMarks", u"好！真？是；的", 2, u"！真？", 1, 3},
        SentenceCase{"FullWidthSemicolonEnds", u"好！真？是；的", 4, u"？是；", 3, 5},
        SentenceCase{"SurrogatePairInsideTheSentence", u"a\U0001F600b, c", 3,
                     u"a\U0001F600b,", 0, 4},
        SentenceCase{"SurrogatePairBeforeTheSentence", u"\U0001F600, c", 4, u" c", 3, 4},
        SentenceCase{"EmptyText", u"", 0, u"", 0, -1},
        SentenceCase{"PositionPastTheEnd", u"ab", 10, u"ab", 0, 1},
        SentenceCase{"NegativePosition", u"ab. c", -3, u"ab.", 0, 2},
        SentenceCase{"ParagraphBreakEndsAHeading", u"Heading\u2029Body text.", 2,
                     u"Heading\u2029", 0, 7},
        SentenceCase{"ParagraphBreakStartsTheNextSentence", u"Heading\u2029Body text.", 9,
                     u"Body text.", 8, 17},
        SentenceCase{"WordJustAfterABreak", u"Heading\u2029Body text.", 8,
                     u"\u2029Body text.", 7, 17},
        SentenceCase{"LineBreakEndsASentence", u"one\u2028two three", 8, u"two three", 4, 12},
        SentenceCase{"NewlineAndCarriageReturn", u"a\r\nb c\nd", 4, u"b c\n", 3, 6},
        SentenceCase{"TableCellDoesNotEndASentence", u"left\uFDD0right, x", 2,
                     u"left\uFDD0right,", 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentenceDelimiter, TheTenDelimitersAndNothingElse) {
  // The loop runs over a string and not over the literal itself, whose closing zero would be
  // visited too.
  for (char16_t c : std::u16string(u",.!?;，。！？；")) EXPECT_TRUE(IsSentenceDelimiter(c)) << int(c);
  for (char16_t c : std::u16string(u":-'\"、 \n\u2029\uFDD0a中")) EXPECT_FALSE(IsSentenceDelimiter(c)) << int(c);
}

// The four breaks join the ten delimiters here; tabs, blanks and the table and picture markers do
// not.
TEST(SentenceDelimiter, LineAndParagraphBreaksEndASentenceToo) {
  for (char16_t c : std::u16string(u",.!?;，。！？；\n\r\u2028\u2029")) EXPECT_TRUE(EndsSentence(c)) << int(c);
  for (char16_t c : std::u16string(u":-'\"、 \t\u00A0\uFDD0\uFDD1\uFFFCa中")) EXPECT_FALSE(EndsSentence(c)) << int(c);
}

struct EngineTextCase {
  const char* name;
  std::u16string raw;
  std::u16string spoken;
};

class EngineTextTest : public ::testing::TestWithParam<EngineTextCase> {};

// Equal sizes let a position in the spoken text be used in the raw text without a map.
TEST_P(EngineTextTest, ReplacesMarkersOneForOneAndStopsAtBreaks) {
  const EngineTextCase& c = GetParam();
  const std::u16string spoken = EngineText(c.raw);
  EXPECT_EQ(spoken.size(), c.raw.size());
  EXPECT_EQ(Utf8(spoken), Utf8(c.spoken));
}

// A break becomes 。 when a word or a closing quote stands before it, blanks aside, and a line
// break when punctuation, another break or nothing does. A single newline inside wrapped prose
// becomes a blank, so the voice does not pause in the middle of a sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineTextTest,
    ::testing::Values(
        EngineTextCase{"PlainTextUnchanged", u"Plain text, tabs\tand a full stop.", u"Plain text, tabs\tand a full stop."},
        EngineTextCase{"PictureBecomesSpace", u"a\uFFFCb", u"a b"},
        EngineTextCase{"NonBreakingSpaceBecomesSpace", u"a\u00A0b", u"a b"},
        EngineTextCase{"TableMarkersBecomeLineBreaks", u"\uFDD0x\uFDD1y", u"\nx\ny"},
        EngineTextCase{"BreaksAfterWordsBecomeFullStops", u"a\u2029b\u2028c\nd", u"a。b。c。d"},
        EngineTextCase{"BreakAfterPunctuationStaysABreak", u"a.\u2029b,\u2028c:\nd！\u2029e", u"a.\nb,\nc:\nd！\ne"},
        EngineTextCase{"BlanksBeforeTheBreakAreLookedPast", u"Title \u00A0\u2029Hi. \u2029x", u"Title  。Hi. \nx"},
        EngineTextCase{"SecondBreakOfABlankLine", u"Title\u2029\u2029Body", u"Title。\nBody"},
        EngineTextCase{"CarriageReturnLineFeed", u"Title\r\nBody", u"Title。\nBody"},
        EngineTextCase{"QuoteAfterAFullStop", u"\"Hi.\"\u2029Next", u"\"Hi.\"。Next"},
        EngineTextCase{"BreakAtTheStart", u"\u2029Body", u"\nBody"},
        EngineTextCase{"SurrogatePairsKept", u"\U0001F600 ok", u"\U0001F600 ok"},
        EngineTextCase{"ChineseKept", u"你好。", u"你好。"},
        EngineTextCase{"SoftBreaksOfWrappedProseBecomeSpaces",
                       u"Chapter One\n\nThe old man walked slowly down the long road to\nthe village, where "
                       u"he met a friend of his youth.\nThey talked for an hour about the good old days.",
                       u"Chapter One。\nThe old man walked slowly down the long road to the village, where "
                       u"he met a friend of his youth. They talked for an hour about the good old days."}),
    [](const auto& info) { return std::string(info.param.name); });

// CR LF passes through as its two units, while each table marker becomes a line break of its own.
TEST(ShownText, MarkersBecomeBlanksOneForOneAndNoFullStopIsPutIn) {
  const std::u16string raw = u"Title\u2029a\uFFFCb\u00A0c\uFDD0d\uFDD1\r\ne";
  const std::u16string shown = ShownText(raw);
  EXPECT_EQ(shown.size(), raw.size());
  EXPECT_EQ(Utf8(shown), Utf8(u"Title\na b c\nd\n\r\ne"));
  EXPECT_NE(Utf8(EngineText(raw)), Utf8(shown)) << "the voice's text has its pause after the title";
}

struct TrimCase {
  const char* name;
  std::u16string text;
  int start, end;
  int trimmedStart, trimmedEnd;
};

class TrimmedRangeTest : public ::testing::TestWithParam<TrimCase> {};

// The range is half-open, and blanks outside it do not count: in "x  y  z" the range 1 to 6
// shrinks to 3 to 4, around the y.
TEST_P(TrimmedRangeTest, DropsWhiteSpaceAtBothEnds) {
  const TrimCase& c = GetParam();
  const TextRange r = TrimmedRange(c.text, c.start, c.end);
  EXPECT_EQ(r.start, c.trimmedStart);
  EXPECT_EQ(r.end, c.trimmedEnd);
}

// A range of nothing but white space collapses at its end, so 1 to 4 gives 4 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimmedRangeTest,
    ::testing::Values(
        TrimCase{"NothingToTrim", u"abc", 0, 3, 0, 3},
        TrimCase{"BlanksAndBreaks", u" \t\r\nab \n", 0, 8, 4, 6},
        TrimCase{"DocumentMarkers", u"\u2029\uFDD0\u00A0ab\uFDD1\u3000", 0, 7, 3, 5},
        TrimCase{"PictureIsNotWhiteSpace", u" \uFFFCa ", 0, 4, 1, 3},
        TrimCase{"OnlyWhiteSpaceIsEmpty", u"a \n b", 1, 4, 4, 4},
        TrimCase{"RangeCutToTheText", u" ab ", -5, 40, 1, 3},
        TrimCase{"InsideTheText", u"x  y  z", 1, 6, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
