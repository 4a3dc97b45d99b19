// Sentence cues from sentence starts, and the SRT and LRC text made of them.
#include <gtest/gtest.h>

#include "speech/audio_file_render.h"
#include "speech/subtitles.h"

namespace tovrin {

// Googletest finds this printer by argument-dependent lookup, so it stands in the named namespace
// and not in the unnamed one below. With it a failed comparison shows times and text.
void PrintTo(const SubtitleCue& c, std::ostream* os) {
  *os << "{" << c.startMs << ", " << c.endMs << ", \"" << c.text << "\"}";
}

namespace {

// Each start pairs an offset in the text with a time in milliseconds; endMs closes the last cue.
struct CueCase {
  const char* name;
  std::u16string text;
  std::vector<SentenceStart> starts;
  uint64_t endMs;
  std::vector<SubtitleCue> cues;
};

// A cue runs to the start of the next one that has text. In the blank stretch row the start at 7
// covers only spaces, so "Hello." lasts until 800. In the unordered row the sorted times are 100,
// 50 and 300; 50 is raised to 100, which leaves the first cue with no length. Offset 10 in the
// link row falls on the "h" and moves back to the "<" at 9.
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
  EXPECT_EQ(SentenceCues(c.text, c.starts, c.endMs), c.cues);
}

INSTANTIATE_TEST_SUITE_P(Table, SentenceCuesTest, testing::ValuesIn(kCueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second end is 1 h, 2 min, 3 s and 4 ms: 3600000 + 120000 + 3000 + 4. It exercises the hour
// field and zero padding, and the escaped bytes check that UTF-8 text is copied unchanged.
const std::vector<SubtitleCue> kTwoCues = {{0, 1234, "Hello there."},
                                           {1234, 3723004, "It is \xE5\x8F\xA5\xE5\xAD\x90, one hour later."}};

// Numbers start at 1, a comma precedes the milliseconds, and a blank line follows each cue, the
// last included.
TEST(SubtitleTextTest, SrtNumbersCuesWithHoursAndMilliseconds) {
  EXPECT_EQ(SrtText(kTwoCues),
            "1\n00:00:00,000 --> 00:00:01,234\nHello there.\n\n"
            "2\n00:00:01,234 --> 01:02:03,004\nIt is \xE5\x8F\xA5\xE5\xAD\x90, one hour later.\n\n");
}

// LRC lines carry only a start, so the end of the last cue is written as a line without text.
TEST(SubtitleTextTest, LrcHasATimedLinePerCueAndClearsAtTheEnd) {
  // Minutes go past 59 rather than wrapping: players read [62:03.00] as 62 minutes.
  EXPECT_EQ(LrcText(kTwoCues),
            "[00:00.00]Hello there.\n"
            "[00:01.23]It is \xE5\x8F\xA5\xE5\xAD\x90, one hour later.\n"
            "[62:03.00]\n");
}

// Without cues even the closing LRC line is left out.
TEST(SubtitleTextTest, NoCuesNoText) {
  EXPECT_EQ(SrtText({}), "");
  EXPECT_EQ(LrcText({}), "");
}

// The extension is given without its dot.
struct PathCase {
  const char* path;
  const char* extension;
  const char* expected;
};

// Only the last dot of the last path part starts an extension: "lesson.v2.wav" keeps ".v2", a dot
// in a folder name is ignored, and the leading dot of ".hidden" belongs to the name.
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

// Rounds to the nearest second before splitting, so 59500 ms becomes 60 s and shows as 1:00.
// Minutes run past 59 and no hour field appears.
TEST(AudioFileNamesTest, DurationIsMinutesAndSeconds) {
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(59499), "0:59");
  EXPECT_EQ(DurationText(59500), "1:00");
  EXPECT_EQ(DurationText(4500000), "75:00");
}

}  // namespace
}  // namespace tovrin
