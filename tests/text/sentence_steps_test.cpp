// Reading from the caret and stepping between sentences.
#include "text/sentence_steps.h"

#include <gtest/gtest.h>

#include "core/text_codec.h"

namespace tovrin {
namespace {

// Stands for "no sentence" in the tables. An empty string would not do, since an empty range would
// look the same.
constexpr const char* kNone = "<none>";

// Turns an index of the list into the sentence's text, so that the cases can be written as words
// and not as numbers. A present index must lie inside the list, as it is used unchecked.
std::string Text(std::u16string_view text, std::optional<int> index, const SentenceList& list) {
  if (!index) return kNone;
  const TextRange r = list[*index];
  return Utf16ToUtf8(text.substr(r.start, r.end - r.start));
}

struct StepCase {
  const char* name;
  std::u16string text;
  int caret;
  const char* current;   // the sentence reading starts with
  const char* previous;  // Alt+Left from there
  const char* next;      // Alt+Right from there
};

class SentenceStepTest : public ::testing::TestWithParam<StepCase> {};

// One row checks three things: which sentence the caret picks, and what one step back and one step
// on from there give.
TEST_P(SentenceStepTest, CaretPicksTheSentenceAndItsNeighbours) {
  const StepCase& c = GetParam();
  const SentenceList list(c.text);
  const std::optional<int> at = list.IndexAt(c.caret);
  EXPECT_EQ(Text(c.text, at, list), c.current);
  // Without a sentence at the caret there is no index to step from, so the missing value is passed
  // on instead of being dereferenced.
  EXPECT_EQ(Text(c.text, at ? list.Previous(*at) : std::nullopt, list), c.previous);
  EXPECT_EQ(Text(c.text, at ? list.Next(*at) : std::nullopt, list), c.next);
}

// The sentences take 0 to 12, 13 to 26 and 27 to 41, with a newline at 12 and at 26. Caret 26 is
// thus the end of the second one and 13 its start; a change to this text moves the carets in the
// rows below.
const std::u16string kThreeLines = u"One is here.\nTwo is there.\nThree is last.";

// A caret at the end of a sentence stays with it; one further on in the blanks takes the next, and
// after the last sentence the last. In "First.     Second." the first ends at 6, so caret 8 picks
// "Second.". Unlike in FindSentence, commas and semicolons end nothing here. In the hard-wrapped
// case caret 52 lies in the second line, yet its sentence starts at 0 in the line above.
INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceStepTest,
    ::testing::Values(
        StepCase{"MiddleLineMiddleWord", kThreeLines, 17, "Two is there.", "One is here.",
                 "Three is last."},
        StepCase{"FirstSentenceHasNoPrevious", kThreeLines, 2, "One is here.", kNone,
                 "Two is there."},
        StepCase{"LastSentenceHasNoNext", kThreeLines, 30, "Three is last.", "Two is there.", kNone},
        StepCase{"CaretAtTheVeryStart", kThreeLines, 0, "One is here.", kNone, "Two is there."},
        StepCase{"CaretAtTheVeryEnd", kThreeLines, 41, "Three is last.", "Two is there.", kNone},
        StepCase{"CaretJustBehindTheFullStopStaysOnItsLine", kThreeLines, 26, "Two is there.",
                 "One is here.", "Three is last."},
        StepCase{"CaretAtTheStartOfALine", kThreeLines, 13, "Two is there.", "One is here.",
                 "Three is last."},
        StepCase{"CaretInTheBlanksBetweenTakesTheNextSentence", u"First.     Second.", 8,
                 "Second.", "First.", kNone},
        StepCase{"TrailingBlankLinesBelongToTheLast", u"First. Second.\n\n\n", 17, "Second.",
                 "First.", kNone},
        StepCase{"LeadingBlankLines", u"\n\n  First. Second.", 0, "First.", kNone, "Second."},
        StepCase{"EmptyText", u"", 0, kNone, kNone, kNone},
        StepCase{"OnlyBlanksAndDelimiters", u"  ... ,, \n", 3, kNone, kNone, kNone},
        StepCase{"OneSentenceWithoutDelimiter", u"no delimiter here", 5, "no delimiter here",
                 kNone, kNone},
        StepCase{"EllipsisMakesNoSentencesOfItsDots", u"I waited for hours... Then I left.", 24,
                 "Then I left.", "I waited for hours...", kNone},
        StepCase{"HesitationGoesOnAfterItsEllipsis", u"Well... I think so. Bye.", 9, "Well... I think so.",
                 kNone, "Bye."},
        StepCase{"CommasAndSemicolonsStayInsideTheSentence", u"Yes, I think so; maybe. Then we go.", 8,
                 "Yes, I think so; maybe.", kNone, "Then we go."},
        StepCase{"NoSpaceAfterTheComma", u"one,two", 5, "one,two", kNone, kNone},
        StepCase{"HeadingWithoutFullStopIsASentence", u"A heading\u2029The first line. More", 3,
                 "A heading", kNone, "The first line."},
        StepCase{"BlankLineEndsASentenceWithoutFullStop", u"Chapter One\n\nIt was late. We slept.", 16,
                 "It was late.", "Chapter One", "We slept."},
        StepCase{"FullWidthMarks", u"你好，世界。再见！", 4, "你好，世界。", kNone, "再见！"},
        StepCase{"TitlesStayInsideTheirSentence", u"It rained. Dr. Brown met Mr. Smith. They talked.", 20,
                 "Dr. Brown met Mr. Smith.", "It rained.", "They talked."},
        StepCase{"NumbersAndInitialsStayInside", u"Prices rose 3.5 percent. J. K. Rowling agreed.", 30,
                 "J. K. Rowling agreed.", "Prices rose 3.5 percent.", kNone},
        StepCase{"HardWrappedLinesStayInsideTheirSentence",
                 u"The old man walked slowly down the long road to\nthe village, where he met a friend of his "
                 u"youth.\nThey talked for an hour about the good old days.",
                 52, "The old man walked slowly down the long road to\nthe village, where he met a friend of his youth.",
                 kNone, "They talked for an hour about the good old days."},
        StepCase{"CaretBeyondTheTextIsTakenAsTheEnd", u"One. Two.", 99, "Two.", "One.", kNone},
        StepCase{"NegativeCaretIsTheStart", u"One. Two.", -4, "One.", kNone, "Two."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentenceList, StepsWalkEverySentenceOnceInEachDirection) {
  // Four sentences, as the comma and the semicolon divide nothing.
  const std::u16string text = u"A one. B two, c three! D four? E five; 六。";
  const SentenceList list(text);
  ASSERT_EQ(list.size(), 4);
  int forward = 1;
  // The condition steps first and the body then checks, so the indexes seen are 1, 2 and 3, and
  // the count stands at 4 when Next has no more to give.
  for (std::optional<int> i = 0; (i = list.Next(*i)); ++forward) EXPECT_EQ(*i, forward);
  EXPECT_EQ(forward, 4);
  int backward = 2;
  // The same walk from 3 downwards sees 2, 1 and 0 and leaves the count at -1.
  for (std::optional<int> i = 3; (i = list.Previous(*i)); --backward) EXPECT_EQ(*i, backward);
  EXPECT_EQ(backward, -1);
  // Both ends of a sentence lead back to it. This needs the blanks between the sentences: without
  // them the end of one would be the start of the next, and the two checks could not both hold.
  for (int i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list.IndexAt(list[i].start), i);
    EXPECT_EQ(list.IndexAt(list[i].end), i);
  }
}

}  // namespace
}  // namespace tovrin
