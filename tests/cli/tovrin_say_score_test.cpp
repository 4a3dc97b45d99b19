// tovrin-say --score on recordings the program's own voice made: the
// sentence's own text comes through, another sentence's does not, silence
// is no speech; unreadable inputs exit with their own code.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <regex>

#include "say_process.h"

namespace tovrin {
namespace {

using test::Lines;
using test::ProcessResult;

// Drives tovrin-say --score with two sentences that the fixture first renders to FLAC, so that a
// test can pair either text with either recording. A scored run prints one line for each word and
// then the percentage, which ScoreOf reads back from the last line. The tables vary the pair of
// files and the range or exit code expected of it. Both sentences have 13 words, which is why one
// line count serves every row of the score table.
constexpr const char* kWeather = "The weather was warm enough for the children to play outside all afternoon.";
constexpr const char* kWindow = "She opened the window and listened to the birds singing in the garden.";

class TovrinSayScoreTest : public test::SayProcessTest {
 protected:
  // Runs before each test and each table row, so both sentences are rendered anew every time. A
  // failed rendering returns from here early, and GoogleTest then skips the test body.
  void SetUp() override {
    for (const auto& [name, text] : {std::pair{"weather", kWeather}, std::pair{"window", kWindow}}) {
      test::WriteFile(work.File(std::string(name) + ".txt"), text);
      const ProcessResult r = Say({"-v", "rms", "-o", work.File(std::string(name) + ".flac"), text});
      ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    WriteSilence(work.File("silence.wav"), 3);
  }

  static void WriteSilence(const std::string& path, int seconds) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    // With one channel, samples and frames are the same count: 22050 * 3 = 66150 zeros for three
    // seconds. The cast comes first so that the product is not computed in int.
    const std::vector<short> zeros(size_t(info.samplerate) * seconds, 0);
    EXPECT_EQ(sf_write_short(file, zeros.data(), sf_count_t(zeros.size())), sf_count_t(zeros.size()));
    sf_close(file);
  }

  // The percentage of the last line, or -1 when there is none.
  static int ScoreOf(const ProcessResult& r) {
    const std::vector<std::string> lines = Lines(r.out);
    std::smatch m;
    static const std::regex last(R"(^score: (\d+) %$)");
    // Output without a score line, such as "no speech heard", gives -1. That is below even a lower
    // bound of 0, so no table row passes without a score.
    if (lines.empty() || !std::regex_match(lines.back(), m, last)) return -1;
    return std::stoi(m[1].str());
  }
};

struct ScoreCase {
  const char* name;
  const char* text;       // the REF file's name
  const char* recording;  // the recording's
  // Both bounds are inclusive. With all 13 words scored, 90 needs 12 heard (92 %), as 11 give only
  // 85 %; 30 allows 3 (23 %), as 4 already give 31 %.
  int low, high;          // the score expected, in percent
};

class TovrinSayScoreTableTest : public TovrinSayScoreTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(TovrinSayScoreTableTest, ScoresEachWordOfTheText) {
  const ScoreCase& c = GetParam();
  const ProcessResult r = Say({"--score", work.File(c.text), work.File(c.recording)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 14u) << r.out << "13 words, then the score";
  const std::regex wordLine(R"(^(heard|missed|not scored)\t\S+$)");
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], wordLine)) << lines[i];
  const int score = ScoreOf(r);
  EXPECT_GE(score, c.low) << r.out;
  EXPECT_LE(score, c.high) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Table, TovrinSayScoreTableTest,
                         testing::Values(ScoreCase{"OwnText", "weather.txt", "weather.flac", 90, 100},
                                         ScoreCase{"OwnTextToo", "window.txt", "window.flac", 90, 100},
                                         ScoreCase{"OtherSentence", "weather.txt", "window.flac", 0, 30},
                                         ScoreCase{"OtherSentenceToo", "window.txt", "weather.flac", 0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TovrinSayScoreTest, SilenceIsNoSpeechNotZeroPercent) {
  const ProcessResult r = Say({"--score", work.File("weather.txt"), work.File("silence.wav")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "no speech heard\n");
  // The same plain line is expected with --events, so a script reading the JSON lines has to be
  // ready for it.
  const ProcessResult events = Say({"--events", "--score", work.File("weather.txt"), work.File("silence.wav")});
  EXPECT_EQ(events.out, "no speech heard\n");
}

// The JSON lines name each word by its place in REF, so a script can mark it there.
TEST_F(TovrinSayScoreTest, EventsGiveEachWordItsPlaceAndResult) {
  const ProcessResult r = Say({"--events", "--score", work.File("weather.txt"), work.File("weather.flac")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 14u) << r.out;
  const std::regex event(R"re(^\{"pos":(\d+),"len":(\d+),"word":"([^"]*)","result":"(heard|missed|not scored)"\}$)re");
  const std::string text = kWeather;  // ASCII: UTF-16 places are byte places
  int heard = 0, scored = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, event)) << lines[i];
    EXPECT_EQ(text.substr(std::stoul(m[1].str()), std::stoul(m[2].str())), m[3].str());
    heard += m[4].str() == "heard";
    scored += m[4].str() != "not scored";
  }
  // The formula below divides by this count, so a run with no scored word must stop here.
  ASSERT_GT(scored, 0);
  // Integer form of 100 * heard / scored rounded to the nearest whole: 11 of 13 gives (2200 + 13)
  // / 26 = 85, where plain division would give 84. Words marked "not scored" count on neither
  // side.
  EXPECT_EQ(ScoreOf(r), (heard * 200 + scored) / (scored * 2)) << r.out;
  EXPECT_GE(ScoreOf(r), 90) << r.out;
}

struct FailCase {
  const char* name;
  const char* text;
  const char* recording;
  int exitCode;
  const char* messagePart;
};

class TovrinSayScoreFailTest : public TovrinSayScoreTest, public testing::WithParamInterface<FailCase> {};

TEST_P(TovrinSayScoreFailTest, ExitsWithItsCodeAndSaysWhy) {
  const FailCase& c = GetParam();
  // Both bad inputs are written for every row, whether it uses them or not; the "missing" names
  // are simply never written.
  test::WriteFile(work.File("noise.wav"), "this is no audio file");
  test::WriteFile(work.File("empty.txt"), "");
  const ProcessResult r = Say({"--score", work.File(c.text), work.File(c.recording)});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
}

// Each row spoils one input and keeps the other good, so the file name in the message shows which
// of the two was refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TovrinSayScoreFailTest,
    testing::Values(FailCase{"MissingRecording", "weather.txt", "missing.wav", 6, "missing.wav"},
                    FailCase{"RecordingNotAudio", "weather.txt", "noise.wav", 6, "noise.wav"},
                    FailCase{"MissingText", "missing.txt", "weather.flac", 6, "missing.txt"},
                    FailCase{"EmptyText", "empty.txt", "weather.flac", 6, "empty.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
