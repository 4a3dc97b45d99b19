// Sentence cues from sentence starts, the starts of whole sentences timed by
// the words heard, and the SRT and LRC text made of them.
#include <gtest/gtest.h>

#include "speech/audio_file_render.h"
#include "speech/subtitles.h"

namespace tovrin {

// GoogleTest finds this by argument-dependent lookup, so it stands in the namespace of SubtitleCue
// and outside the unnamed one. A failed comparison then prints the times and text of each cue.
void PrintTo(const SubtitleCue& c, std::ostream* os) {
  *os << "{" << c.startMs << ", " << c.endMs << ", \"" << c.text << "\"}";
}

namespace {

struct CueCase {
  const char* name;
  std::u16string text;
  // Pairs of position and milliseconds; the position counts UTF-16 units of the text, as "Two" at
  // 10 in the first case.
  std::vector<SentenceStart> starts;
  // Closes the last cue. It may lie before that cue's start, which then is pulled back to it: a
  // start at 700 with an end of 500 gives {500, 500}.
  uint64_t endMs;
  std::vector<SubtitleCue> cues;
};

// Three cases are worth tracing. Position 10 is the 'h' after '<', so the cue starts at 9 and
// keeps the bracket. Positions 7 to 11 hold blanks alone, so that cue is dropped and "Hello." runs
// on to 800. Sorted by position, the times 100, 50, 300 become 100, 100, 300, which leaves "A b."
// with no length.
const CueCase kCueCases[] = {
    {"EachSentenceToTheNextAndTheLastToTheEnd",
     u"One here. Two there! Three?",
     {{0, 0}, {10, 900}, {21, 2000}},
     3000,
     {{0, 900, "One here."}, {900, 2000, "Two there!"}, {2000, 3000, "Three?"}}},
    {"LineBreaksAndRunsOfSpaceBecomeOneSpace",
     u"First\r\n  line\tgoes on.\n\nSecond.",
     {{0, 10}, {24, 1500}},
     2500,
     {{10, 1500, "First line goes on."}, {1500, 2500, "Second."}}},
    {"StartInsideAWordMovesToItsBeginning",
     u"See Inc. <https://fsf.org/> now.",
     {{0, 0}, {10, 1200}},
     2000,
     {{0, 1200, "See Inc."}, {1200, 2000, "<https://fsf.org/> now."}}},
    {"PunctuationAloneIsACue",
     u"Hello. ... World.",
     {{0, 0}, {7, 500}, {11, 800}},
     1000,
     {{0, 500, "Hello."}, {500, 800, "..."}, {800, 1000, "World."}}},
    {"BlankStretchIsNoCue",
     u"Hello.     World.",
     {{0, 0}, {7, 500}, {11, 800}},
     1000,
     {{0, 800, "Hello."}, {800, 1000, "World."}}},
    {"StartsOutOfOrderAreSortedAndTimesNeverGoBack",
     u"A b. C d. E f.",
     {{10, 300}, {0, 100}, {5, 50}},
     400,
     {{100, 100, "A b."}, {100, 300, "C d."}, {300, 400, "E f."}}},
    {"LastCueNeverEndsBeforeItStarts",
     u"Only one.",
     {{0, 700}},
     500,
     {{500, 500, "Only one."}}},
    {"NoStartsNoCues", u"Unheard.", {}, 900, {}},
};

class SentenceCuesTest : public testing::TestWithParam<CueCase> {};

TEST_P(SentenceCuesTest, CoverTheTextInOrder) {
  const CueCase& c = GetParam();
  // Whole vectors are compared, so a missing, extra or misplaced cue fails as well as a wrong time
  // or text.
  EXPECT_EQ(SentenceCues(c.text, c.starts, c.endMs), c.cues);
}

INSTANTIATE_TEST_SUITE_P(Table, SentenceCuesTest, testing::ValuesIn(kCueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A word heard at the start of every run of letters and digits, the k-th
// at 100 * k milliseconds, as a voice reading at an even pace would report.
std::vector<WordHeard> EvenWords(std::u16string_view text) {
  std::vector<WordHeard> words;
  // ASCII letters and digits alone count, so a full stop splits a word: "U.S." gives two words and
  // "19.99" two. The times expected below depend on this count.
  auto inWord = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); };
  // The time is taken before the word is added, so the first word gets 0. In the first heard case
  // ten words come before "They", which is therefore heard at 1000.
  for (size_t i = 0; i < text.size(); ++i)
    if (inWord(text[i]) && (i == 0 || !inWord(text[i - 1]))) words.push_back({uint32_t(i), 100 * words.size()});
  return words;
}

struct HeardCase {
  const char* name;
  std::u16string text;
  std::vector<SubtitleCue> cues;  // the audio ends at 5000 ms
};

// Each inner boundary is 100 times the number of words before the sentence. In the quoted question
// "Are", "you", "coming", "he" and "asked" come first, so "Yes" begins at 500.
const HeardCase kHeardCases[] = {
    {"TitlesAndAbbreviationsStayInTheirCue",
     u"Dr. Brown met Mr. Smith at the U.S. Embassy. They talked.",
     {{0, 1000, "Dr. Brown met Mr. Smith at the U.S. Embassy."}, {1000, 5000, "They talked."}}},
    {"NumbersAndTimes",
     u"It costs $19.99 at 9 a.m. today. Prices rose 3.5 percent.",
     {{0, 900, "It costs $19.99 at 9 a.m. today."}, {900, 5000, "Prices rose 3.5 percent."}}},
    {"WrappedLinesMakeOneCue",
     u"The old man walked slowly down the long road to\nthe village, where he met a friend of his "
     u"youth.\nThey talked for an hour about the good old days.",
     {{0, 2000, "The old man walked slowly down the long road to the village, where he met a friend of his youth."},
      {2000, 5000, "They talked for an hour about the good old days."}}},
    {"BlankLineEndsACueWithoutFullStop",
     u"Chapter One\n\nIt was late.",
     {{0, 200, "Chapter One"}, {200, 5000, "It was late."}}},
    {"WhatComesBeforeTheFirstSentenceIsShownWithIt",
     u"\u201C... Well, yes,\u201D he said. Fine.",
     {{0, 400, "\u201C... Well, yes,\u201D he said."}, {400, 5000, "Fine."}}},
    {"QuotedQuestionWithItsSpeaker",
     u"\"Are you coming?\" he asked. \"Yes!\"",
     {{0, 500, "\"Are you coming?\" he asked."}, {500, 5000, "\"Yes!\""}}},
};

class HeardSentenceStartsTest : public testing::TestWithParam<HeardCase> {};

TEST_P(HeardSentenceStartsTest, OneCueForEachWholeSentence) {
  const HeardCase& c = GetParam();
  // The text goes through three steps: invented word times, sentence starts timed by those words,
  // then cues. A wrong boundary can come from either of the last two; the table above this one
  // tests the cue step by itself.
  EXPECT_EQ(SentenceCues(c.text, HeardSentenceStarts(c.text, EvenWords(c.text)), 5000), c.cues);
}

INSTANTIATE_TEST_SUITE_P(Table, HeardSentenceStartsTest, testing::ValuesIn(kHeardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeardSentenceStarts, WordsOutOfOrderAndSentencesNotHeard) {
  const std::u16string text = u"One two. Three four. Five.";
  // Only the words of the first two sentences, the second reported first.
  const std::vector<WordHeard> words = {{9, 700}, {15, 800}, {0, 100}, {4, 200}};
  const std::vector<SentenceStart> starts = HeardSentenceStarts(text, words);
  // Fatal, since the lines below index three entries.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].pos, 0u);
  EXPECT_EQ(starts[0].ms, 100u);
  EXPECT_EQ(starts[1].pos, 9u);
  EXPECT_EQ(starts[1].ms, 700u);
  // The third sentence has no heard word, yet it gets a start. Its time is not compared here; the
  // cues below show it held to the end of the audio, as {900, 900}.
  EXPECT_EQ(starts[2].pos, 21u);
  EXPECT_EQ(SentenceCues(text, starts, 900),
            (std::vector<SubtitleCue>{{100, 700, "One two."}, {700, 900, "Three four."}, {900, 900, "Five."}}));
  EXPECT_TRUE(HeardSentenceStarts(u"", {}).empty());
  // Text without any letter or digit still yields one start when a word is reported in it.
  EXPECT_EQ(HeardSentenceStarts(u"...", {{0, 40}}).size(), 1u);
}

// The second cue ends at 1 h 2 min 3 s 4 ms: 3600000 + 120000 + 3000 + 4. The bytes of its
// non-ASCII characters must come out unchanged. A hex escape swallows every hex digit after it, so
// the comma right behind the last one matters.
const std::vector<SubtitleCue> kTwoCues = {{0, 1234, "Hello there."},
                                           {1234, 3723004, "It is \xE5\x8F\xA5\xE5\xAD\x90, one hour later."}};

// Numbers start at 1, and the blank line that closes a cue follows the last one too.
TEST(SubtitleTextTest, SrtNumbersCuesWithHoursAndMilliseconds) {
  EXPECT_EQ(SrtText(kTwoCues),
            "1\n00:00:00,000 --> 00:00:01,234\nHello there.\n\n"
            "2\n00:00:01,234 --> 01:02:03,004\nIt is \xE5\x8F\xA5\xE5\xAD\x90, one hour later.\n\n");
}

// LRC times have hundredths, so 1234 ms is written 01.23. The closing line has no text and carries
// the end of the last cue: 3723 seconds are 62 * 60 + 3.
TEST(SubtitleTextTest, LrcHasATimedLinePerCueAndClearsAtTheEnd) {
  // Minutes go past 59 rather than wrapping: players read [62:03.00] as 62 minutes.
  EXPECT_EQ(LrcText(kTwoCues),
            "[00:00.00]Hello there.\n"
            "[00:01.23]It is \xE5\x8F\xA5\xE5\xAD\x90, one hour later.\n"
            "[62:03.00]\n");
}

// With no cue there is no end time either, so LRC omits even its closing line.
TEST(SubtitleTextTest, NoCuesNoText) {
  EXPECT_EQ(SrtText({}), "");
  EXPECT_EQ(LrcText({}), "");
}

struct PathCase {
  const char* path;
  // Given without the dot, which PathWithExtension adds.
  const char* extension;
  const char* expected;
};

// Only a dot inside the file name counts: the one in "/my.folder" is left alone, and a leading
// dot, as in ".hidden", begins a name and not an extension. Of several dots the last one is cut
// at.
TEST(AudioFileNamesTest, SubtitlePathReplacesTheExtension) {
  const PathCase cases[] = {
      {"/music/lesson.mp3", "srt", "/music/lesson.srt"},
      {"/music/lesson", "lrc", "/music/lesson.lrc"},
      {"/my.folder/lesson", "srt", "/my.folder/lesson.srt"},
      {"/music/.hidden", "lrc", "/music/.hidden.lrc"},
      {"lesson.v2.wav", "srt", "lesson.v2.srt"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(PathWithExtension(c.path, c.extension), c.expected) << c.path;
}

// The time is rounded to the nearest second before it is split, so 59500 ms becomes 1:00 and not
// 0:60. Minutes run on past 59 with no hours part.
TEST(AudioFileNamesTest, DurationIsMinutesAndSeconds) {
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(59499), "0:59");
  EXPECT_EQ(DurationText(59500), "1:00");
  EXPECT_EQ(DurationText(4500000), "75:00");
}

}  // namespace
}  // namespace tovrin
