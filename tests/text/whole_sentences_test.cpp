// Whole sentences: a table of the hard cases, and the lists of sentences in
// tests/data/sentences (one a line), each joined into one paragraph and the
// same hard-wrapped.
#include "text/whole_sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/text_codec.h"

namespace tovrin {
namespace {

// Gives the sentences as UTF-8 strings, so that a failing comparison prints readable text. The
// ranges are half-open, and line breaks inside a sentence are kept.
std::vector<std::string> SentenceTexts(const std::u16string& text) {
  std::vector<std::string> found;
  for (const TextRange& r : WholeSentences(text))
    found.push_back(Utf16ToUtf8(text.substr(size_t(r.start), size_t(r.end - r.start))));
  return found;
}

struct SentenceCase {
  const char* name;
  // Turned into a string at the call, so the text ends at its first zero unit.
  const char16_t* text;
  std::vector<std::string> sentences;
};

class HardCases : public testing::TestWithParam<SentenceCase> {};

// The whole list is compared, so a sentence too many, one missing and one cut at the wrong place
// all fail.
TEST_P(HardCases, GiveTheSentencesAReaderSees) {
  EXPECT_EQ(SentenceTexts(GetParam().text), GetParam().sentences);
}

const SentenceCase kHardCases[] = {
    {"TitlesBeforeNames", u"Dr. Brown met Mr. Smith. Prof. Li and Gen. Wilson came.",
     {"Dr. Brown met Mr. Smith.", "Prof. Li and Gen. Wilson came."}},
    {"TitleAfterASentence", u"It was late. Dr. Brown left. Mrs. Green and Ms. Lee stayed.",
     {"It was late.", "Dr. Brown left.", "Mrs. Green and Ms. Lee stayed."}},
    {"SaintBeforeAName", u"We walked along St. James's Park.", {"We walked along St. James's Park."}},
    {"StreetEndingASentence", u"He lives on Main St. The house is old.",
     {"He lives on Main St.", "The house is old."}},
    {"MonthBeforeADay", u"I was born on Jan. 5, 1998. The report came on Sept. 30 by post.",
     {"I was born on Jan. 5, 1998.", "The report came on Sept. 30 by post."}},
    {"MonthEndingASentence", u"It opens in Jan. The price is low.", {"It opens in Jan.", "The price is low."}},
    {"Initials", u"J. K. Rowling and E. B. White wrote books. T. S. Eliot wrote poems.",
     {"J. K. Rowling and E. B. White wrote books.", "T. S. Eliot wrote poems."}},
    {"MiddleInitial", u"George W. Bush was president.", {"George W. Bush was president."}},
    {"LetterEndingASentence", u"Take vitamin C. It helps.", {"Take vitamin C.", "It helps."}},
    {"AmPmInsideASentence", u"It starts at 9 a.m. and ends at 5 p.m. on Friday.",
     {"It starts at 9 a.m. and ends at 5 p.m. on Friday."}},
    {"AmPmEndingASentence", u"The shop opens at 8 a.m. Customers queue early.",
     {"The shop opens at 8 a.m.", "Customers queue early."}},
    {"AmBeforeATimeZone", u"We land at 5 a.m. GMT tomorrow.", {"We land at 5 a.m. GMT tomorrow."}},
    {"LatinAbbreviations", u"Bring a pen, e.g. a blue one. Most birds, i.e. those in the north, fly.",
     {"Bring a pen, e.g. a blue one.", "Most birds, i.e. those in the north, fly."}},
    {"EtcBeforeALowerCaseWord", u"We bought apples, pears, etc. at the market.",
     {"We bought apples, pears, etc. at the market."}},
    {"EtcEndingASentence", u"We need pens, paper, etc. Please bring them.",
     {"We need pens, paper, etc.", "Please bring them."}},
    {"Numbers", u"Prices rose by 3.5 percent. It costs $19.99, or £4.20 by post.",
     {"Prices rose by 3.5 percent.", "It costs $19.99, or £4.20 by post."}},
    {"NumberOpensASentence", u"It was a long year. 2020 was hard.", {"It was a long year.", "2020 was hard."}},
    {"NumberAfterAnAbbreviation", u"See No. 10 and p. 5 for more.", {"See No. 10 and p. 5 for more."}},
    {"DottedNames", u"The U.S. Embassy and the W.H.O. office are in London.",
     {"The U.S. Embassy and the W.H.O. office are in London."}},
    {"DottedNameEndingASentence", u"She lives in the U.S. The weather is warm.",
     {"She lives in the U.S.", "The weather is warm."}},
    {"WebAddress", u"Visit www.example.com before Friday. Then call us.",
     {"Visit www.example.com before Friday.", "Then call us."}},
    {"QuestionBeforeTheSpeaker", u"\"Are you coming?\" he asked. \"Stop!\" shouted the man.",
     {"\"Are you coming?\" he asked.", "\"Stop!\" shouted the man."}},
    {"QuestionBeforeANamedSpeaker", u"\"Why not?\" Tom asked. He smiled.", {"\"Why not?\" Tom asked.", "He smiled."}},
    {"QuestionAfterItsSpeaker", u"She asked me, \"Where are you from?\" I said, \"China.\"",
     {"She asked me, \"Where are you from?\"", "I said, \"China.\""}},
    {"FullStopInsideQuotes", u"He said, \"You're late.\" Then he left.",
     {"He said, \"You're late.\"", "Then he left."}},
    {"CurlyQuotes", u"“I can’t believe it!” she cried. “Really?” he asked.",
     {"“I can’t believe it!” she cried.", "“Really?” he asked."}},
    {"Brackets", u"They came late (the traffic was bad). (See page 5.) The end.",
     {"They came late (the traffic was bad).", "(See page 5.)", "The end."}},
    {"EllipsisBeforeALowerCaseWord", u"I thought about it... and then I said yes.",
     {"I thought about it... and then I said yes."}},
    {"EllipsisEndingASentence", u"I wonder what comes next… Then the lights went out.",
     {"I wonder what comes next…", "Then the lights went out."}},
    {"Hesitation", u"Hmm... I'm not sure. Well… I think so.", {"Hmm... I'm not sure.", "Well… I think so."}},
    {"QuestionsAndExclamations", u"Wow! That's amazing! What?! Is it true?",
     {"Wow!", "That's amazing!", "What?!", "Is it true?"}},
    {"ShortWordEndingASentence", u"I love it. He does too. Look at me. We met.",
     {"I love it.", "He does too.", "Look at me.", "We met."}},
    {"SectionNumber", u"1. Source Code. The text follows.", {"1. Source Code.", "The text follows."}},
    {"ChineseFullStop", u"你好。我是学生。", {"你好。", "我是学生。"}},
    {"EllipsisAfterAConjunction", u"I wanted to call, but... I forgot. The end...", {"I wanted to call, but... I forgot.", "The end..."}},
    {"LetterGrades", u"He got an A. His sister got a B. Fine.", {"He got an A.", "His sister got a B.", "Fine."}},
    {"WeekdayBeforeADate", u"The exam is on Mon. 5 June.", {"The exam is on Mon. 5 June."}},
    {"NothingToSayIsLeftOut", u"One.\n\n* * *\n\nTwo.", {"One.", "Two."}},
};

INSTANTIATE_TEST_SUITE_P(Table, HardCases, testing::ValuesIn(kHardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line break alone proves nothing: the long line ending in "outside all" runs on into the next,
// while the short "Introduction" stands as a heading. Blank lines, list items and table markers
// divide as well. A break inside a sentence stays in the expected text as "\n". FindSentence
// differs here, as it reads on through U+FDD0.
const SentenceCase kLineCases[] = {
    {"BlankLineEndsASentence", u"The end of a paragraph without a stop\n\nThe next one.",
     {"The end of a paragraph without a stop", "The next one."}},
    {"HeadingEndsASentence",
     u"Introduction\nThe weather was warm enough for the children to play outside all\n"
     u"afternoon, and the parents sat in the shade of the old trees.",
     {"Introduction", "The weather was warm enough for the children to play outside all\n"
                      "afternoon, and the parents sat in the shade of the old trees."}},
    {"ListItemsEndSentences",
     u"Bring the following things with you to the first lesson of the term\n- a pen\n- a book",
     {"Bring the following things with you to the first lesson of the term", "- a pen", "- a book"}},
    {"WrappedAbbreviation",
     u"When the guests had all arrived at the house on the hill, Dr.\nBrown met them at the door.",
     {"When the guests had all arrived at the house on the hill, Dr.\nBrown met them at the door."}},
    {"TextBoxParagraphs", u"First paragraph\u2029Second paragraph.", {"First paragraph", "Second paragraph."}},
    {"TableCells", u"\uFDD0Name\uFDD1\uFDD0Age\uFDD1", {"Name", "Age"}},
};

class LineCases : public testing::TestWithParam<SentenceCase> {};

// Kept apart from the hard cases because here the layout decides, not the words; the comparison is
// the same.
TEST_P(LineCases, EndSentencesOnlyWhereTheTextBreaksOnPurpose) {
  EXPECT_EQ(SentenceTexts(GetParam().text), GetParam().sentences);
}

INSTANTIATE_TEST_SUITE_P(Table, LineCases, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeSentences, RangesAreTextBoxPositionsWithoutBlanksAtTheEnds) {
  // "Hi there." is 9 units from 2, so it ends at 11. Two blanks, the break at 13 and one more
  // blank follow, which puts the D of "Dr." at 15.
  const std::u16string text = u"  Hi there.  \u2029 Dr. 😀 Who?\n";
  const std::vector<TextRange> ranges = WholeSentences(text);
  // Stops the test here when the count is wrong, as the lines below index the list.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].start, 2);
  EXPECT_EQ(ranges[0].end, 11);
  EXPECT_EQ(ranges[1].start, 15);
  EXPECT_EQ(ranges[1].end, 26);  // the emoji counts two units
}

// A text with nothing in it and one of white space alone both give an empty list, not a list with
// an empty range.
TEST(WholeSentences, EmptyAndBlankTextsHaveNone) {
  EXPECT_TRUE(WholeSentences(u"").empty());
  EXPECT_TRUE(WholeSentences(u" \n\u2029 \t").empty());
}

// The sentence a word was met in: the whole one around its position, past
// commas and abbreviations, inside a window of the text when it is long.
struct AroundCase {
  const char* name;
  std::u16string text;
  std::u16string word;  // its first occurrence is where the position points
  // Passed to SentenceAround as its window. 4000 is more than the short texts hold; the long text
  // uses 200.
  int reach;
  std::string sentence;
};

// Each line is 27 units with its newline and is a sentence of its own, so 500 of them put 13,500
// units in front of the line under test. The words must not contain the one searched for, or the
// position would point into the filler.
std::u16string Filler(size_t sentences) {
  std::u16string text;
  for (size_t i = 0; i < sentences; ++i) text += u"Some words fill this line.\n";
  return text;
}

class SentenceAroundTest : public testing::TestWithParam<AroundCase> {};

TEST_P(SentenceAroundTest, IsTheWholeSentenceHoldingTheWord) {
  const AroundCase& c = GetParam();
  const size_t at = c.text.find(c.word);
  // A row whose word is not in its text would otherwise hand a meaningless position on.
  ASSERT_NE(at, std::u16string::npos);
  const TextRange r = SentenceAround(c.text, int(at), c.reach);
  // The range holds positions in the full text, not in the window, which is why it can be cut from
  // c.text directly.
  EXPECT_EQ(Utf16ToUtf8(c.text.substr(size_t(r.start), size_t(r.end - r.start))), c.sentence);
}

// In the long text the word is at 13,509, far more than 200 units from either end, so the sentence
// has to be found from the text nearby and its range still counted from the start.
INSTANTIATE_TEST_SUITE_P(
    Table, SentenceAroundTest,
    testing::Values(
        AroundCase{"PastCommas", u"I like red apples, green pears and plums. They are sweet.", u"apples", 4000,
                   "I like red apples, green pears and plums."},
        AroundCase{"PastAnAbbreviation", u"Dr. Smith ate apples. Then he left.", u"apples", 4000,
                   "Dr. Smith ate apples."},
        AroundCase{"TheSecondSentence", u"First one here. Then the apples came!", u"apples", 4000,
                   "Then the apples came!"},
        AroundCase{"HardWrappedLines",
                   u"Intro\nThe weather was warm enough for the children to play outside all\n"
                   u"afternoon, and they ate apples in the shade.",
                   u"apples", 4000,
                   "The weather was warm enough for the children to play outside all\n"
                   "afternoon, and they ate apples in the shade."},
        AroundCase{"DeepInALongText", Filler(500) + u"Here the apples fall down.\n" + Filler(500), u"apples", 200,
                   "Here the apples fall down."},
        AroundCase{"AtTheVeryStart", u"apples", u"apples", 4000, "apples"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no sentence to find, the caller still gets a valid range to cut with; it is empty and
// stands at the position asked for.
TEST(SentenceAround, ABlankTextHasAnEmptyRangeAtThePosition) {
  const TextRange r = SentenceAround(u"   ", 1);
  EXPECT_EQ(r.start, 1);
  EXPECT_EQ(r.end, 1);
}

// ---- Lists of sentences, one a line in the file ---------------------------------

std::vector<std::string> Sentences(const std::string& file) {
  // TOVRIN_TEST_DATA has to be a string literal, as it is joined to the next one at compile time.
  // A file that cannot be opened gives an empty list and no error, which the tests catch by asking
  // for a minimum.
  std::ifstream in(TOVRIN_TEST_DATA "/sentences/" + file);
  std::vector<std::string> sentences;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) sentences.push_back(line);
  return sentences;
}

// Puts one blank between the sentences and none at the ends. The first is recognised by the
// paragraph still being empty.
std::u16string Joined(const std::vector<std::string>& sentences) {
  std::string paragraph;
  for (const std::string& s : sentences) paragraph += (paragraph.empty() ? "" : " ") + s;
  return Utf8ToUtf16(paragraph);
}

// Wraps as mail programs do: the last blank before the column becomes the
// break, so positions stay as they were.
std::u16string WrappedAt(std::u16string text, size_t columns, std::u16string_view lineBreak) {
  std::u16string wrapped;
  size_t lineStart = 0;
  // With 5 columns "aaa bbb ccc" is cut at 3 and then at 7, which gives three lines. What is left
  // at the end fits and is added below without a break.
  while (text.size() - lineStart > columns) {
    // The search starts at the column itself, so a line may be exactly as long as the limit.
    const size_t cut = text.rfind(u' ', lineStart + columns);
    // A word longer than a line has no blank to cut at; the search then finds none or one at or
    // before the line's start. Stopping leaves the rest as one long line, where going on would not
    // move forward.
    if (cut == std::u16string::npos || cut <= lineStart) break;
    wrapped += text.substr(lineStart, cut - lineStart);
    wrapped += lineBreak;
    lineStart = cut + 1;
  }
  return wrapped + text.substr(lineStart);
}

// A fixture whose parameter is a file name. It has nothing to do with the class of the same name
// that sentence_steps_test.cpp steps through.
class SentenceList : public testing::TestWithParam<const char*> {};

TEST_P(SentenceList, EachComesOutExactlyFromOneParagraph) {
  const std::vector<std::string> sentences = Sentences(GetParam());
  // Without this a missing file would pass, since an empty list equals the empty result.
  ASSERT_GE(sentences.size(), 50u);
  EXPECT_EQ(SentenceTexts(Joined(sentences)), sentences);
}

// Positions of the wrapped text, mapped back to those of the paragraph.
std::vector<TextRange> UnwrappedRanges(const std::u16string& wrapped, size_t breakLength) {
  std::vector<TextRange> ranges = WholeSentences(wrapped);
  // One entry more than there are units, because a range may end at the end of the text.
  std::vector<int> extra(wrapped.size() + 1, 0);  // units added before each position
  // In "ab\r\ncd" the entries are 0 up to the newline at 3 and 1 from 4 on, so the c at 4 goes
  // back to 3, its place in "ab cd". The count rises after the entry is written, so the newline
  // itself is not shifted. With a break of one unit nothing was added and all entries stay 0.
  for (size_t i = 0, added = 0; i <= wrapped.size(); ++i) {
    extra[i] = int(added);
    if (i < wrapped.size() && wrapped[i] == u'\n' && breakLength == 2) ++added;
  }
  for (TextRange& r : ranges) r = {r.start - extra[size_t(r.start)], r.end - extra[size_t(r.end)]};
  return ranges;
}

// Returns nothing because the ASSERT checks need that; they leave this function, and the caller
// goes on with its next break.
void ExpectSameRangesWrapped(const std::u16string& paragraph, const std::u16string& lineBreak) {
  const std::u16string wrapped = WrappedAt(paragraph, 60, lineBreak);
  // Makes sure the text really was wrapped: 7,000 units must have more than 100 breaks. An empty
  // paragraph fails as well, as 0 is not more than 0.
  ASSERT_GT(size_t(std::count(wrapped.begin(), wrapped.end(), lineBreak.back())), paragraph.size() / 70);
  // The unwrapped paragraph sets the standard, so this test asks only that wrapping changes
  // nothing; whether the sentences are right is the business of the test before it.
  const std::vector<TextRange> expected = WholeSentences(paragraph);
  const std::vector<TextRange> found = UnwrappedRanges(wrapped, lineBreak.size());
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].start, expected[i].start) << "sentence " << i;
    EXPECT_EQ(found[i].end, expected[i].end) << "sentence " << i;
  }
}

TEST_P(SentenceList, WrappedAt60ColumnsGiveTheSameRangesAsOneParagraph) {
  for (const char16_t* lineBreak : {u"\n", u"\r\n", u"\u2029"}) {
    // The first comparison goes through a view, since two plain pointers would be compared by
    // address. The trace tells which break failed.
    SCOPED_TRACE(lineBreak == std::u16string_view(u"\n") ? "LF" : lineBreak[0] == u'\r' ? "CR LF" : "U+2029");
    ExpectSameRangesWrapped(Joined(Sentences(GetParam())), lineBreak);
  }
}

// Paragraphs of a few sentences each, wrapped at 60 columns, with blank
// lines between them (some with blanks on them): the places a long text is
// cut into stretches.
std::u16string ParagraphsOf(const std::vector<std::string>& sentences) {
  std::u16string text;
  // Five sentences make a paragraph, and the last one takes what is left, which is why its end is
  // limited to the size of the list.
  for (size_t i = 0; i < sentences.size(); i += 5) {
    const std::vector<std::string> some(sentences.begin() + std::ptrdiff_t(i),
                                        sentences.begin() + std::ptrdiff_t(std::min(i + 5, sentences.size())));
    // The index runs 0, 5, 10, 15, so i % 3 gives 0, 2, 1, 0: the first paragraph and each third
    // one after it is followed by a line with a blank on it.
    text += WrappedAt(Joined(some), 60, u"\n") + (i % 3 == 0 ? u"\n \n" : u"\n\n");
  }
  return text;
}

TEST_P(SentenceList, StretchesOfALongTextGiveTheSameSentences) {
  const std::u16string text = ParagraphsOf(Sentences(GetParam()));
  // A stretch as long as the text gives the list the shorter stretches are measured against.
  const std::vector<TextRange> whole = WholeSentences(text, text.size());
  ASSERT_GE(whole.size(), 50u);
  // From a stretch of one unit, far below the length of a sentence, to one that holds several
  // paragraphs.
  for (size_t stretch : {size_t(1), size_t(40), size_t(333), size_t(2000)}) {
    SCOPED_TRACE("stretch " + std::to_string(stretch));
    EXPECT_EQ(WholeSentences(text, stretch), whole);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SentenceList,
                         testing::Values("everyday.txt", "news_and_exam.txt", "dialogue_and_abbreviations.txt",
                                         "mail_and_reports.txt"),
                         [](const auto& info) {
                           // gtest does not allow a full stop in a test name, so
                           // "news_and_exam.txt" becomes "newsandexamtxt". Two files that differ
                           // only in the characters taken out would clash.
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return c == '_' || c == '.'; });
                           return name;
                         });

}  // namespace
}  // namespace tovrin
