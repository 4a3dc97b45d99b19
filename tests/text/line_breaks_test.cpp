// Which line breaks end a sentence, and the flowing text the voice is given.
#include "text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_codec.h"

namespace tovrin {
namespace {

// "S" for a soft break, "H" for a hard one, in order.
std::string Kinds(std::u16string_view text) {
  std::string kinds;
  // A break that is missed or found twice changes the length of the string, so comparing it checks
  // the number of breaks as well as their kinds.
  for (const LineBreak& b : FindLineBreaks(text)) kinds += b.hard ? 'H' : 'S';
  return kinds;
}

struct BreakCase {
  const char* name;
  const char16_t* text;
  const char* kinds;
};

class LineBreakKinds : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakKinds, TellWrappingFromBreaksOnPurpose) {
  EXPECT_EQ(Kinds(GetParam().text), GetParam().kinds);
}

// The same character can be soft in one row and hard in another, depending on the lines around it.
// U+2029 is soft between lines of about 60 units, but hard after a paragraph of about 160. A line
// opening with 1. is a list item when 2. follows, while a lone 15. after a wrapped line is only a
// number that landed there. CR LF counts as one break, both breaks of a blank line are hard, and
// U+FDD1 is hard even after a line of full width.
const BreakCase kBreakCases[] = {
    {"WrappedProse",
     u"The weather was warm enough for the children to play outside\n"
     u"all afternoon, and their parents sat in the shade of the old\n"
     u"trees by the river until the sun went down.",
     "SS"},
    {"BlankLineBetweenParagraphs",
     u"The weather was warm enough for the children to play outside\n"
     u"all afternoon.\n\nTheir parents sat in the shade of the old trees.",
     "SHH"},
    {"HeadingBeforeAParagraph",
     u"A Day by the River\nThe weather was warm enough for the children to play outside\n"
     u"all afternoon, and their parents sat in the shade of the old trees.",
     "HS"},
    {"ListItems",
     u"Please bring the following things with you to the very first lesson\n"
     u"- a pen and a pencil\n* a notebook\n\u2022 a dictionary",
     "HHH"},
    {"NumberedList",
     u"Please bring the following things with you to the very first lesson\n"
     u"1. a pen and a pencil that you can write with for the whole morning\n"
     u"2. a notebook",
     "HH"},
    {"NumberOnlyAfterAWrappedLine",
     u"The number of students who passed the final examination this year rose to\n"
     u"15. The teachers were pleased with the results of the whole class.",
     "S"},
    {"InitialAtALineStart",
     u"The first Harry Potter book was written by the British author J.\n"
     u"K. Rowling in a small cafe in Edinburgh, the capital of Scotland.",
     "S"},
    {"ShortLinesAreNoProse", u"apple\nbanana\ncherry", "HH"},
    {"CrLfAndTextBoxBreaks",
     u"The weather was warm enough for the children to play outside\r\n"
     u"all afternoon, and their parents sat in the shade of the old\u2029"
     u"trees by the river until the sun went down over the hills.",
     "SS"},
    {"TableMarkersAreAlwaysHard",
     u"The weather was warm enough for the children to play outside\uFDD1"
     u"all afternoon, and their parents sat in the shade of the old trees.",
     "H"},
    {"ParagraphsOfTheTextBoxAreNotWrapped",
     u"This paragraph is a long one, far longer than anybody would wrap by hand, with words "
     u"and more words until it is well past the width of any mail or plain-text book\u2029"
     u"Another paragraph follows it.",
     "H"},
};

INSTANTIATE_TEST_SUITE_P(Table, LineBreakKinds, testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowWrappedLines, TurnsSoftBreaksIntoSpacesOfTheSameLength) {
  const std::u16string text =
      u"Heading\nThe weather was warm enough for the children to play outside\r\n"
      u"all afternoon, and their parents sat in the shade of the old trees.";
  const std::u16string flowing = FlowWrappedLines(text);
  // Equal length means that a position in the flowing text is the same position in the original.
  ASSERT_EQ(flowing.size(), text.size());
  // The soft CR LF turns into two blanks, one for each unit, while the hard break after the
  // heading stays a line break.
  EXPECT_EQ(Utf16ToUtf8(flowing),
            "Heading\nThe weather was warm enough for the children to play outside  "
            "all afternoon, and their parents sat in the shade of the old trees.");
}

TEST(StartsListItem, KnowsBulletsNumbersAndLetters) {
  // Blanks may stand in front of the marker, and a number or letter may be closed by a bracket.
  // These are loops over one expectation, so the streamed text tells which item failed.
  for (const char16_t* item : {u"- one", u"  * two", u"\u2022 three", u"1. four", u"12) five", u"b) six",
                               u"(iv) seven"})
    EXPECT_TRUE(StartsListItem(item)) << Utf16ToUtf8(item);
  // The near misses: -5 and 1.5 have no blank behind the sign or the stop, K. is an initial
  // although b) is a marker, and 2019. is a year that ends a sentence. An empty line is no item
  // either.
  for (const char16_t* line : {u"-5 degrees", u"K. Rowling", u"2019. Then", u"word", u"", u"1.5 kg"})
    EXPECT_FALSE(StartsListItem(line)) << Utf16ToUtf8(line);
}

}  // namespace
}  // namespace tovrin
