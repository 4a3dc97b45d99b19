// An article's reading position across edits of its text, and where a
// stored position opens the article.
#include "text/position_keeping.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// An edit at offset `at` takes out `removed` units and puts in `added`; `expected` is where
// `position` ends up.
struct EditCase {
  const char* name;
  int position, at, removed, added;
  int expected;
};

class FollowEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(FollowEditTest, PositionMovesWithItsText) {
  const EditCase& c = GetParam();
  EXPECT_EQ(FollowEdit(c.position, c.at, c.removed, c.added), c.expected);
}

// Three outcomes are covered. An edit ending at or before the position shifts it by added -
// removed: 20 + 10 - 4 = 26. One that spans the position pulls it back to the edit's start, so
// removing 15 to 25 gives 15 whatever was typed instead. One starting at or after the position
// leaves it alone, including text typed exactly there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowEditTest,
    ::testing::Values(EditCase{"TypedBefore", 20, 5, 0, 3, 23},
                      EditCase{"DeletedBefore", 20, 5, 4, 0, 16},
                      EditCase{"ReplacedBefore", 20, 5, 4, 10, 26},
                      EditCase{"TypedAfter", 20, 21, 0, 3, 20},
                      EditCase{"DeletedAfter", 20, 20, 0, 0, 20},
                      EditCase{"TypedExactlyThereJoinsTheSentence", 20, 20, 0, 5, 20},
                      EditCase{"DeletionStartingThere", 20, 20, 3, 0, 20},
                      EditCase{"DeletedAroundIt", 20, 15, 10, 0, 15},
                      EditCase{"ReplacedAroundIt", 20, 15, 10, 2, 15},
                      EditCase{"DeletionEndingThere", 20, 15, 5, 0, 15},
                      EditCase{"WholeTextReplaced", 20, 0, 40, 60, 0},
                      EditCase{"AtTheStartOfTheText", 0, 0, 0, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// `stored` may be any integer, as the text can have changed since it was saved.
struct ResumeCase {
  const char* name;
  std::u16string text;
  int stored;
  int expected;
};

class ResumePositionTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumePositionTest, OpensOnASentenceStart) {
  const ResumeCase& c = GetParam();
  EXPECT_EQ(ResumePosition(c.text, c.stored), c.expected);
}

// Offsets inside a sentence fall back to its first letter: in "One. Two. Three." 7 is the "o" of
// "Two", which starts at 5. Past the end, the last sentence is chosen; a negative offset or an
// empty text gives 0. Leading blanks are skipped forward, from 1 to 4. The full stop of "Dr." does
// not end a sentence, so 16 goes back to 11 and not to 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumePositionTest,
    ::testing::Values(ResumeCase{"OnASentenceStart", u"One. Two. Three.", 5, 5},
                      ResumeCase{"InsideASentence", u"One. Two. Three.", 7, 5},
                      ResumeCase{"BeyondAShortenedText", u"One. Two.", 400, 5},
                      ResumeCase{"Negative", u"One. Two.", -3, 0},
                      ResumeCase{"EmptyText", u"", 12, 0},
                      ResumeCase{"BlanksBeforeTheFirst", u"\n\n  One. Two.", 1, 4},
                      ResumeCase{"AfterATitleInsideItsSentence", u"It rained. Dr. Brown left.", 16, 11},
                      ResumeCase{"AfterACommaInsideItsSentence", u"Yes, I think so. Go.", 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
