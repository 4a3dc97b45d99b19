// The word "朗读单词" takes from around the caret, and where its recording lives.
#include <gtest/gtest.h>

#include "text/word_at_caret.h"

namespace tovrin {
namespace {

struct WordCase {
  const char* name;
  std::u16string text;
  // An offset between characters, counted in UTF-16 units: 3 in "hello" lies between the two l's,
  // 0 before the first letter. A value past the end, such as 9 in "word", is valid input and gives
  // empty results.
  int caret;
  std::u16string extracted;  // before trimming
  std::u16string word;       // what is looked up and spoken
};

// Trimming takes blanks only. "say hello" at 4 extracts " hello" and looks up "hello", while
// "hello, world" at 5 keeps its comma in both columns.
const WordCase kWordCases[] = {
    {"CaretBetweenTheTwoLs", u"hello", 3, u"hello", u"hello"},
    {"CaretBeforeAWordAfterASpace", u"say hello", 4, u" hello", u"hello"},
    {"CaretAfterAWordBeforeAComma", u"hello, world", 5, u"hello,", u"hello,"},
    {"CaretAtTheStartOfHelloCommaWorld", u"hello,world", 0, u"hello", u"hello"},
    {"CaretBetweenTwoSpaces", u"a  b", 2, u"  ", u""},
    {"CaretAtTheEndAfterAWord", u"the end", 7, u"end", u"end"},
    {"CaretAtTheEndAfterAStop", u"the end.", 8, u".", u"."},
    {"EmptyText", u"", 0, u"", u""},
    {"LettersBeyondAscii", u"un caf\u00E9 noir", 5, u"caf\u00E9", u"caf\u00E9"},
    {"CaretAfterASlashTakesIt", u"and/or", 4, u"/or", u"/or"},
    {"CaretOutsideTheText", u"word", 9, u"", u""},
};

class WordAtCaretTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordAtCaretTest, TakesTheLettersAroundTheCaret) {
  const WordCase& c = GetParam();
  EXPECT_EQ(ExtractWord(c.text, c.caret), c.extracted);
  EXPECT_EQ(WordAtCaret(c.text, c.caret), c.word);
}

INSTANTIATE_TEST_SUITE_P(Table, WordAtCaretTest, testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingNameTest, IsTheFirstCharactersFolderAndTheWordWithMp3) {
  EXPECT_EQ(RecordingName(u"hello"), "voice/h/hello.mp3");
  EXPECT_EQ(RecordingName(u"Hello"), "voice/H/Hello.mp3");
  EXPECT_EQ(RecordingName(u"hello,"), "voice/h/hello,.mp3");
  EXPECT_EQ(RecordingName(u"\u00E9t\u00E9"), "voice/\xC3\xA9/\xC3\xA9t\xC3\xA9.mp3");
  // The first character is a surrogate pair in UTF-16, so the folder must take two units, not one.
  // The literal is split before "a.mp3" because a hex escape would swallow the a as one more
  // digit.
  EXPECT_EQ(RecordingName(u"\U0001F600a"), "voice/\xF0\x9F\x98\x80/\xF0\x9F\x98\x80" "a.mp3");
}

TEST(RecordingNameTest, NoPathForAWordThatCouldLeaveItsFolder) {
  // The last word needs the explicit length 3: built from the bare literal it would end at the NUL
  // and become plain "a".
  const std::u16string words[] = {u"/or", u"and/or", u".", u"..", u"", std::u16string(u"a\0b", 3)};
  for (const std::u16string& word : words)
    EXPECT_EQ(RecordingName(word), std::nullopt) << std::string(word.begin(), word.end());
}

}  // namespace
}  // namespace tovrin
