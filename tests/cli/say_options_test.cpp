#include "cli/say_options.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tovrin::cli {
namespace {

struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  SayOptions expected;
};

SayOptions Words(std::vector<std::string> words) {
  SayOptions o;
  o.words = std::move(words);
  return o;
}

SayOptions With(SayOptions o, void (*change)(SayOptions&)) {
  change(o);
  return o;
}

const GoodCase kGoodCases[] = {
    {"PlainWords", {"Hello", "world"}, Words({"Hello", "world"})},
    {"AllOptions",
     {"--voice", "English (America)", "--rate", "-3", "--volume", "80", "-o", "a.wav", "--events",
      "Hi"},
     With(Words({"Hi"}), [](SayOptions& o) {
       o.voice = "English (America)"; o.rate = -3; o.volume = 80; o.outputPath = "a.wav"; o.events = true;
     })},
    {"EqualsForm", {"--rate=10", "--volume=0", "--voice=x y", "t"},
     With(Words({"t"}), [](SayOptions& o) { o.rate = 10; o.volume = 0; o.voice = "x y"; })},
    {"FileFromStdin", {"-f", "-"}, With(SayOptions{}, [](SayOptions& o) { o.inputFile = "-"; })},
    {"LongFileOption", {"--file", "in.txt", "--output", "o.wav"},
     With(SayOptions{}, [](SayOptions& o) { o.inputFile = "in.txt"; o.outputPath = "o.wav"; })},
    {"ListVoicesNeedsNoText", {"--list-voices"},
     With(SayOptions{}, [](SayOptions& o) { o.listVoices = true; })},
    {"HelpNeedsNoText", {"-h"}, With(SayOptions{}, [](SayOptions& o) { o.help = true; })},
    {"VersionNeedsNoText", {"--version"}, With(SayOptions{}, [](SayOptions& o) { o.version = true; })},
    {"DoubleDashEndsOptions", {"--", "--rate", "-x"}, Words({"--rate", "-x"})},
    {"LoneDashIsAWord", {"a", "-", "b"}, Words({"a", "-", "b"})},
    {"NegativeZeroRate", {"--rate", "-0", "x"}, With(Words({"x"}), [](SayOptions& o) { o.rate = 0; })},
    {"PlusSign", {"--rate", "+5", "--volume=+70", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.rate = 5; o.volume = 70; })},
    {"ExtensionDecidesTheType", {"-o", "/a.b/Lesson.MP3", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.outputPath = "/a.b/Lesson.MP3"; o.outputType = speech::AudioFileType::Mp3; })},
    {"SubtitlesBesideTheAudio", {"-o", "l.opus", "--srt", "l.srt", "--lrc=l.lrc", "x"},
     With(Words({"x"}), [](SayOptions& o) {
       o.outputPath = "l.opus"; o.outputType = speech::AudioFileType::Opus; o.srtPath = "l.srt"; o.lrcPath = "l.lrc";
     })},
    {"Practice", {"--repeat", "2", "--gap=100", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.repeat = 2; o.gapPercent = 100; o.outputPath = "p.wav"; })},
    {"PracticeRangeEnds", {"--repeat=5", "--gap", "300", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.repeat = 5; o.gapPercent = 300; o.outputPath = "p.wav"; })},
    {"GapAloneNoSilence", {"--gap", "0", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.gapPercent = 0; o.outputPath = "p.wav"; })},
};

class ParseGoodArgsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(ParseGoodArgsTest, FillsOptions) {
  ParsedArgs parsed = ParseSayArgs(GetParam().args);
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SayOptions& got = *parsed.options;
  const SayOptions& want = GetParam().expected;
  EXPECT_EQ(got.voice, want.voice);
  EXPECT_EQ(got.rate, want.rate);
  EXPECT_EQ(got.volume, want.volume);
  EXPECT_EQ(got.inputFile, want.inputFile);
  EXPECT_EQ(got.outputPath, want.outputPath);
  EXPECT_EQ(got.outputType, want.outputType);
  EXPECT_EQ(got.srtPath, want.srtPath);
  EXPECT_EQ(got.lrcPath, want.lrcPath);
  EXPECT_EQ(got.repeat, want.repeat);
  EXPECT_EQ(got.gapPercent, want.gapPercent);
  EXPECT_EQ(got.events, want.events);
  EXPECT_EQ(got.listVoices, want.listVoices);
  EXPECT_EQ(got.help, want.help);
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.words, want.words);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseGoodArgsTest, testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* errorPart;
};

const BadCase kBadCases[] = {
    {"NoText", {}, "no text"},
    {"OnlyOptions", {"--rate", "2"}, "no text"},
    {"TextAndFile", {"-f", "in.txt", "hello"}, "not both"},
    {"UnknownOption", {"--speed", "3", "x"}, "unknown option --speed"},
    {"UnknownShortOption", {"-x", "hi"}, "unknown option -x"},
    {"MissingValue", {"hi", "--voice"}, "--voice needs a value"},
    {"EmptyValue", {"--voice=", "hi"}, "--voice needs a value"},
    {"RateTooHigh", {"--rate", "11", "x"}, "--rate must be a whole number from -10 to 10"},
    {"RateNotNumber", {"--rate", "fast", "x"}, "\"fast\""},
    {"RateTrailingJunk", {"--rate", "3x", "x"}, "--rate must be"},
    {"VolumeNegative", {"--volume", "-1", "x"}, "--volume must be a whole number from 0 to 100"},
    {"VolumeHuge", {"--volume", "99999999999999", "x"}, "--volume must be"},
    {"GivenTwice", {"-o", "a.wav", "-o", "b.wav", "x"}, "-o is given twice"},
    {"FlagWithValue", {"--events=yes", "x"}, "--events takes no value"},
    {"UnknownAudioType", {"-o", "lesson.m4a", "x"}, "must end in .wav, .mp3, .ogg, .flac or .opus"},
    {"NoAudioType", {"-o", "/tmp", "x"}, "-o /tmp:"},
    {"PlusAndMinus", {"--rate", "+-5", "x"}, "--rate must be"},
    {"LonePlus", {"--rate", "+", "x"}, "--rate must be"},
    {"SubtitlesWithoutAudio", {"--srt", "a.srt", "x"}, "give -o FILE too"},
    {"RepeatZero", {"--repeat", "0", "-o", "p.wav", "x"}, "--repeat must be a whole number from 1 to 5"},
    {"RepeatSix", {"--repeat", "6", "-o", "p.wav", "x"}, "--repeat must be"},
    {"GapNegative", {"--gap", "-1", "-o", "p.wav", "x"}, "--gap must be a whole number from 0 to 300"},
    {"GapTooLong", {"--gap", "301", "-o", "p.wav", "x"}, "--gap must be"},
    {"GapWithPercentSign", {"--gap", "50%", "-o", "p.wav", "x"}, "\"50%\""},
    {"PracticeWithoutAudio", {"--repeat", "2", "x"}, "give -o FILE too"},
    {"PracticeWithEvents", {"--repeat", "2", "--events", "-o", "p.wav", "x"}, "--events"},
};

class ParseBadArgsTest : public testing::TestWithParam<BadCase> {};

TEST_P(ParseBadArgsTest, RefusesWithReason) {
  ParsedArgs parsed = ParseSayArgs(GetParam().args);
  EXPECT_FALSE(parsed.options);
  EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseBadArgsTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The manual page is made from the help text, so an option the help lists
// but the parser refuses would be documented wrongly everywhere.
TEST(SayUsageTest, EveryListedOptionIsAccepted) {
  const std::string usage = SayUsage();
  // Option lines look like "  -f, --file FILE    text" or "  --events    text".
  const std::regex optionLine(R"(^  (-[-a-z]+)(?:, (--[-a-z]+))?(?: ([A-Z]+))?  )");
  int listed = 0;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, optionLine)) continue;
    for (int alias : {1, 2}) {
      if (!m[alias].matched) continue;
      ++listed;
      std::vector<std::string> args{m[alias].str()};
      if (m[3].matched) args.push_back(m[3].str() == "N" || m[3].str() == "PERCENT" ? "1" : "x.wav");
      args.push_back("some text");
      ParsedArgs parsed = ParseSayArgs(args);
      // Refusals of a combination (text twice, subtitles without -o) are not about the option.
      EXPECT_TRUE(parsed.options || parsed.error.find("not both") != std::string::npos ||
                  parsed.error.find("give -o") != std::string::npos)
          << line << ": " << parsed.error;
      EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << line;
    }
  }
  EXPECT_GE(listed, 10) << usage;
  EXPECT_NE(usage.find("Exit status:"), std::string::npos);
  EXPECT_NE(usage.find("Examples:"), std::string::npos);
}

}  // namespace
}  // namespace tovrin::cli
