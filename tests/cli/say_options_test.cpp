/*
 * Runs argument lists through ParseSayArgs and checks what comes back: filled options for a good
 * command line, or a message and a kind of error for a bad one. Two tables drive this, one row to
 * a test, so a new case is normally just a new row. Expected options are built by changing a
 * default SayOptions, which means a row also checks that the compared options it does not mention
 * keep their defaults. The last test goes the other way: it reads the option lines out of the help
 * text and gives each listed option to the parser, so help and parser cannot drift apart
 * unnoticed.
 */
#include "cli/say_options.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tovrin::cli {
namespace {

struct GoodCase {
  // Used as the end of the test's name, so it has to be unique in its table and free of blanks and
  // punctuation.
  const char* name;
  std::vector<std::string> args;
  SayOptions expected;
};

SayOptions Words(std::vector<std::string> words) {
  SayOptions o;
  o.words = std::move(words);
  return o;
}

// Takes its options by value and returns the changed copy, so a whole expected value can be
// written inside a table row. The change is a plain function pointer: a lambda passed here must
// capture nothing.
SayOptions With(SayOptions o, void (*change)(SayOptions&)) {
  change(o);
  return o;
}

// Rows that must parse. Some sit on purpose on the edge of a rule: "--" turns even --rate into a
// word, a lone "-" among words is a word while "-f -" is standard input, and a value may start
// with a dash, as in "--rate -3". The range ends accepted here (rate 10, volume 0, repeat 5, gap 0
// and 300) pair with the values just outside them in kBadCases, so a changed limit needs both
// tables changed.
const GoodCase kGoodCases[] = {
    {"PlainWords", {"Hello", "world"}, Words({"Hello", "world"})},
    {"AllOptions",
     {"--voice", "English (America)", "--rate", "-3", "--volume", "80", "-o", "a.wav", "--events",
      "Hi"},
     With(Words({"Hi"}), [](SayOptions& o) {
       // outputType is not set: a .wav name leaves it at its default, as the other .wav rows do.
       o.voice = "English (America)"; o.rate = -3; o.volume = 80; o.outputPath = "a.wav"; o.events = true;
     })},
    {"EqualsForm", {"--rate=10", "--volume=0", "--voice=x y", "t"},
     With(Words({"t"}), [](SayOptions& o) { o.rate = 10; o.volume = 0; o.voice = "x y"; })},
    {"FileFromStdin", {"-f", "-"}, With(SayOptions{}, [](SayOptions& o) { o.inputFiles = {"-"}; })},
    {"LongFileOption", {"--file", "in.txt", "--output", "o.wav"},
     With(SayOptions{}, [](SayOptions& o) { o.inputFiles = {"in.txt"}; o.outputPath = "o.wav"; })},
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
       // Without -O, --srt and --lrc each take a file name, which goes to srtPath and lrcPath; the
       // srt and lrc flags stay off.
       o.outputPath = "l.opus"; o.outputType = speech::AudioFileType::Opus; o.srtPath = "l.srt"; o.lrcPath = "l.lrc";
     })},
    {"Practice", {"--repeat", "2", "--gap=100", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.repeat = 2; o.gapPercent = 100; o.outputPath = "p.wav"; })},
    {"PracticeRangeEnds", {"--repeat=5", "--gap", "300", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.repeat = 5; o.gapPercent = 300; o.outputPath = "p.wav"; })},
    {"GapAloneNoSilence", {"--gap", "0", "-o", "p.wav", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.gapPercent = 0; o.outputPath = "p.wav"; })},
    {"NoTextMeansStandardInput", {"--rate", "2"}, With(SayOptions{}, [](SayOptions& o) { o.rate = 2; })},
    {"ShortOptions", {"-v", "rms", "-r", "-3", "-a", "80", "-o", "-", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.voice = "rms"; o.rate = -3; o.volume = 80; o.outputPath = "-"; })},
    {"ShortOptionsWithValuesAttached", {"-vslt", "-r-3", "-fin.txt"},
     With(SayOptions{}, [](SayOptions& o) { o.voice = "slt"; o.rate = -3; o.inputFiles = {"in.txt"}; })},
    {"EqualsFormForEveryValue",
     {"--voice=kal16", "--rate=1", "--volume=9", "--file=a.epub", "--chapter=2", "--output=a.ogg", "--title=T",
      "--srt=a.srt", "--lrc=a.lrc"},
     With(SayOptions{}, [](SayOptions& o) {
       o.voice = "kal16"; o.rate = 1; o.volume = 9; o.inputFiles = {"a.epub"}; o.chapter = 2; o.outputPath = "a.ogg";
       o.outputType = speech::AudioFileType::Ogg; o.title = "T"; o.srtPath = "a.srt"; o.lrcPath = "a.lrc";
     })},
    {"StandardOutputIsWavByDefault", {"-o", "/dev/stdout", "x"},
     With(Words({"x"}), [](SayOptions& o) { o.outputPath = "/dev/stdout"; })},
    {"TypeForStandardOutput", {"-o", "-", "--type", "flac", "x"},
     With(Words({"x"}), [](SayOptions& o) {
       // typeOption keeps what --type said and outputType is the type that results. When the
       // extension alone decides, as for Lesson.MP3 above, only outputType is set.
       o.outputPath = "-"; o.typeOption = speech::AudioFileType::Flac; o.outputType = speech::AudioFileType::Flac;
     })},
    {"TypeForAFileWithoutExtension", {"-o", "lesson", "--type=opus", "x"},
     With(Words({"x"}), [](SayOptions& o) {
       o.outputPath = "lesson"; o.typeOption = speech::AudioFileType::Opus; o.outputType = speech::AudioFileType::Opus;
     })},
    {"BatchTakesSubtitlesWithoutNames", {"--srt", "-O", "out", "--lrc", "-f", "a.txt", "-f", "lessons", "-j", "4"},
     With(SayOptions{}, [](SayOptions& o) {
       // With -O the subtitle options are bare flags. --srt stands before -O here, so the parser
       // cannot settle whether it takes a name from the options already read alone. Repeated -f
       // adds to the list in order, unlike -o, which is refused the second time.
       o.srt = true; o.lrc = true; o.outputDir = "out"; o.inputFiles = {"a.txt", "lessons"}; o.jobs = 4;
     })},
    {"BatchOfTheLibrary", {"--output-dir=out", "--library", "--type", "mp3", "--jobs=1"},
     With(SayOptions{}, [](SayOptions& o) {
       // --library is an input in itself, so no -f is needed beside it.
       o.outputDir = "out"; o.library = true; o.typeOption = speech::AudioFileType::Mp3;
       o.outputType = speech::AudioFileType::Mp3; o.jobs = 1;
     })},
    {"ListVoicesOfALanguage", {"--list-voices=en-gb"},
     With(SayOptions{}, [](SayOptions& o) { o.listVoices = true; o.voiceLanguage = "en-gb"; })},
    {"ShortListVoices", {"-l"}, With(SayOptions{}, [](SayOptions& o) { o.listVoices = true; })},
    {"BundledFlags", {"-hV"}, With(SayOptions{}, [](SayOptions& o) { o.help = true; o.version = true; })},
    {"Lookup", {"--lookup", "apples"}, With(SayOptions{}, [](SayOptions& o) { o.lookup = "apples"; })},
    {"RatesSetTheReadings", {"--repeat-rates", "-3,0,+2", "-o", "p.wav", "x"}, With(SayOptions{}, [](SayOptions& o) {
       o.repeatRates = std::vector<int>{-3, 0, 2};
       // No --repeat was given: the number of rates, three, sets the number of readings.
       o.repeat = 3;
       o.outputPath = "p.wav";
       o.words = {"x"};
     })},
    {"RatesOfTheReadings", {"--repeat=2", "--repeat-rates=-3,0", "-o", "p.wav", "x"}, With(SayOptions{}, [](SayOptions& o) {
       o.repeatRates = std::vector<int>{-3, 0};
       // When both are given, the counts must agree, two rates for two readings; kBadCases has the
       // rows with too few and too many.
       o.repeat = 2;
       o.outputPath = "p.wav";
       o.words = {"x"};
     })},
    {"Score", {"--score", "ref.txt", "take.flac"}, With(SayOptions{}, [](SayOptions& o) {
       // --score takes two values, the text and then the recording, so "take.flac" must not end up
       // among the words.
       o.scoreText = "ref.txt";
       o.scoreRecording = "take.flac";
     })},
    {"ScoreEvents", {"--events", "--score=ref.txt", "take.wav"}, With(SayOptions{}, [](SayOptions& o) {
       // In the form with "=", only the first value is attached; the recording is still the next
       // argument.
       o.scoreText = "ref.txt";
       o.scoreRecording = "take.wav";
       o.events = true;
     })},
};

class ParseGoodArgsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(ParseGoodArgsTest, FillsOptions) {
  ParsedArgs parsed = ParseSayArgs(GetParam().args);
  // Must be an ASSERT: it ends the test on a refusal, before the empty optional is dereferenced
  // below, and prints the parser's reason.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SayOptions& got = *parsed.options;
  const SayOptions& want = GetParam().expected;
  // Compared field by field, so that a failure shows which option differs and both its values. An
  // option is checked only if it has a line here, so a new field needs one too.
  EXPECT_EQ(got.voice, want.voice);
  EXPECT_EQ(got.rate, want.rate);
  EXPECT_EQ(got.volume, want.volume);
  EXPECT_EQ(got.inputFiles, want.inputFiles);
  EXPECT_EQ(got.outputPath, want.outputPath);
  EXPECT_EQ(got.outputDir, want.outputDir);
  EXPECT_EQ(got.typeOption, want.typeOption);
  EXPECT_EQ(got.outputType, want.outputType);
  EXPECT_EQ(got.srtPath, want.srtPath);
  EXPECT_EQ(got.lrcPath, want.lrcPath);
  EXPECT_EQ(got.srt, want.srt);
  EXPECT_EQ(got.lrc, want.lrc);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.chapter, want.chapter);
  EXPECT_EQ(got.library, want.library);
  EXPECT_EQ(got.jobs, want.jobs);
  EXPECT_EQ(got.lookup, want.lookup);
  EXPECT_EQ(got.voiceLanguage, want.voiceLanguage);
  EXPECT_EQ(got.TextFromStandardInput(), want.TextFromStandardInput());
  EXPECT_EQ(got.ToStandardOutput(), want.ToStandardOutput());
  EXPECT_EQ(got.repeat, want.repeat);
  EXPECT_EQ(got.gapPercent, want.gapPercent);
  EXPECT_EQ(got.repeatRates, want.repeatRates);
  EXPECT_EQ(got.scoreText, want.scoreText);
  EXPECT_EQ(got.scoreRecording, want.scoreRecording);
  EXPECT_EQ(got.events, want.events);
  EXPECT_EQ(got.listVoices, want.listVoices);
  EXPECT_EQ(got.help, want.help);
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.words, want.words);
}

// A row can be run by itself through its name, for example
// Table/ParseGoodArgsTest.FillsOptions/PlainWords.
INSTANTIATE_TEST_SUITE_P(Table, ParseGoodArgsTest, testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  // A piece of the message, not the whole, so wording around it can change without breaking the
  // row.
  const char* errorPart;
  // Rows that name no kind expect Combination: each option is fine by itself, but they do not go
  // together.
  ArgError kind = ArgError::Combination;
};

// Rows that must be refused, by three kinds. Syntax is an unknown option, or a value missing or
// not wanted; BadValue is a value that cannot be read or is out of range; Combination is the
// default. An empty value counts as missing for --voice= but as a bad value for --repeat-rates=.
// VolumeHuge is more than a 32-bit int holds and must be refused as out of range, not wrapped
// round into it. Messages name the option as it was typed, so "-o" is the one given twice and "-j"
// the one out of range.
const BadCase kBadCases[] = {
    {"TextAndFile", {"-f", "in.txt", "hello"}, "not both"},
    {"UnknownOption", {"--speed", "3", "x"}, "unknown option --speed", ArgError::Syntax},
    {"UnknownShortOption", {"-x", "hi"}, "unknown option -x", ArgError::Syntax},
    {"MissingValue", {"hi", "--voice"}, "--voice needs a value", ArgError::Syntax},
    {"EmptyValue", {"--voice=", "hi"}, "--voice needs a value", ArgError::Syntax},
    {"RateTooHigh", {"--rate", "11", "x"}, "--rate must be a whole number from -10 to 10", ArgError::BadValue},
    {"RateNotNumber", {"--rate", "fast", "x"}, "\"fast\"", ArgError::BadValue},
    {"RateTrailingJunk", {"--rate", "3x", "x"}, "--rate must be", ArgError::BadValue},
    {"VolumeNegative", {"--volume", "-1", "x"}, "--volume must be a whole number from 0 to 100", ArgError::BadValue},
    {"VolumeHuge", {"--volume", "99999999999999", "x"}, "--volume must be", ArgError::BadValue},
    {"GivenTwice", {"-o", "a.wav", "-o", "b.wav", "x"}, "-o is given twice"},
    {"FlagWithValue", {"--events=yes", "x"}, "--events takes no value", ArgError::Syntax},
    {"UnknownAudioType", {"-o", "lesson.m4a", "x"}, "must end in .wav, .mp3, .ogg, .flac or .opus"},
    {"NoAudioType", {"-o", "/tmp", "x"}, "-o /tmp:"},
    {"PlusAndMinus", {"--rate", "+-5", "x"}, "--rate must be", ArgError::BadValue},
    {"LonePlus", {"--rate", "+", "x"}, "--rate must be", ArgError::BadValue},
    {"SubtitlesWithoutAudio", {"--srt", "a.srt", "x"}, "give -o FILE too"},
    {"RepeatZero", {"--repeat", "0", "-o", "p.wav", "x"}, "--repeat must be a whole number from 1 to 5", ArgError::BadValue},
    {"RepeatSix", {"--repeat", "6", "-o", "p.wav", "x"}, "--repeat must be", ArgError::BadValue},
    {"GapNegative", {"--gap", "-1", "-o", "p.wav", "x"}, "--gap must be a whole number from 0 to 300", ArgError::BadValue},
    {"GapTooLong", {"--gap", "301", "-o", "p.wav", "x"}, "--gap must be", ArgError::BadValue},
    {"GapWithPercentSign", {"--gap", "50%", "-o", "p.wav", "x"}, "\"50%\"", ArgError::BadValue},
    {"PracticeWithoutAudio", {"--repeat", "2", "x"}, "give -o FILE too"},
    {"PracticeWithEvents", {"--repeat", "2", "--events", "-o", "p.wav", "x"}, "--events"},
    {"UnknownType", {"-o", "-", "--type", "m4a", "x"}, "--type must be wav, mp3, ogg, flac or opus", ArgError::BadValue},
    {"TypeAgainstExtension", {"-o", "x.mp3", "--type", "ogg", "x"}, "names a .mp3 file, but --type is ogg"},
    {"TypeWithoutOutput", {"--type", "mp3", "x"}, "--type is the audio type of -o - or -O DIR"},
    {"EventsWithAudioOnStandardOutput", {"--events", "-o", "-", "x"}, "where -o - writes the audio"},
    {"OutputAndOutputDir", {"-o", "a.wav", "-O", "d", "-f", "a.txt"}, "not both"},
    {"BatchWithoutInputs", {"-O", "out"}, "give -f FILE or FOLDER, or --library"},
    {"BatchOfText", {"-O", "out", "Hello"}, "not text"},
    {"BatchSubtitleNamesAreWords", {"-O", "out", "--srt", "a.srt", "-f", "a.txt"}, "take no name with -O"},
    {"BatchFromStandardInput", {"-O", "out", "-f", "-"}, "with -O give files or folders"},
    {"BatchWithEvents", {"-O", "out", "--events", "-f", "a.txt"}, "--events"},
    {"SeveralFilesWithoutOutputDir", {"-f", "a.txt", "-f", "b.txt", "-o", "a.wav"}, "give -O DIR too"},
    {"LibraryWithoutOutputDir", {"--library"}, "give -O DIR too"},
    {"LexiconAndNoLexicon", {"--lexicon", "r.csv", "--no-lexicon", "x"}, "give one of them"},
    {"LexiconWithoutFile", {"--lexicon=", "x"}, "--lexicon needs a value", ArgError::Syntax},
    {"NoLexiconWithValue", {"--no-lexicon=1", "x"}, "--no-lexicon takes no value", ArgError::Syntax},
    {"JobsWithoutOutputDir", {"-j", "2", "x"}, "give -O DIR too"},
    {"NoJobs", {"-O", "out", "-f", "a", "-j", "0"}, "-j must be a whole number from 1", ArgError::BadValue},
    {"ChapterZero", {"-f", "b.epub", "--chapter", "0"}, "--chapter must be", ArgError::BadValue},
    {"ChapterWithoutFile", {"--chapter", "2", "x"}, "give -f too"},
    {"TitleWithoutFile", {"--title", "T", "x"}, "give -o FILE too"},
    {"LookupWithText", {"--lookup", "apples", "-f", "a.txt"}, "--lookup prints the card of one word"},
    {"SubtitlesWithoutTheirName", {"-o", "a.wav", "x", "--srt"}, "--srt needs a value", ArgError::Syntax},
    {"UnknownLongOption", {"--speed=3", "x"}, "unknown option --speed", ArgError::Syntax},
    {"RatesFewerThanReadings", {"--repeat", "3", "--repeat-rates", "-3,0", "-o", "p.wav", "x"},
     "gives 2 rates for --repeat 3"},
    {"RatesMoreThanReadings", {"--repeat", "1", "--repeat-rates", "-3,0", "-o", "p.wav", "x"},
     "gives 2 rates for --repeat 1"},
    {"RatesTooMany", {"--repeat-rates", "1,2,3,4,5,6", "-o", "p.wav", "x"}, "--repeat-rates must be 1 to 5 rates",
     ArgError::BadValue},
    {"RateOutOfRange", {"--repeat-rates", "-3,11", "-o", "p.wav", "x"}, "not \"-3,11\"", ArgError::BadValue},
    {"RatesEmpty", {"--repeat-rates=", "-o", "p.wav", "x"}, "--repeat-rates must be", ArgError::BadValue},
    {"RatesBadItem", {"--repeat-rates", "-3,,0", "-o", "p.wav", "x"}, "--repeat-rates must be", ArgError::BadValue},
    {"RatesWithoutAudio", {"--repeat-rates", "-3,0", "x"}, "give -o FILE too"},
    {"ScoreWithText", {"--score", "ref.txt", "take.wav", "hello"}, "it takes no text"},
    {"ScoreWithOutput", {"--score", "ref.txt", "take.wav", "-o", "a.wav"}, "it takes no text, -f, -o"},
    {"ScoreWithPractice", {"--score", "ref.txt", "take.wav", "--repeat", "2"}, "does not go with the practice"},
    {"ScoreMissingRecording", {"--score", "ref.txt"}, "--score needs its values", ArgError::Syntax},
    {"ScoreEmptyRecording", {"--score", "ref.txt", ""}, "needs a text file and a recording", ArgError::Syntax},
    {"ScoreTwice", {"--score", "a.txt", "a.wav", "--score", "b.txt", "b.wav"}, "--score is given twice"},
};

class ParseBadArgsTest : public testing::TestWithParam<BadCase> {};

TEST_P(ParseBadArgsTest, RefusesWithReason) {
  ParsedArgs parsed = ParseSayArgs(GetParam().args);
  EXPECT_FALSE(parsed.options);
  // An empty message fails here too, since no errorPart is empty.
  EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
  // The kind is checked apart from the text because the help test below relies on it to tell a
  // refused combination from an option the parser does not know.
  EXPECT_EQ(parsed.kind, GetParam().kind) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseBadArgsTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The manual page is made from the help text, so an option the help lists
// but the parser refuses would be documented wrongly everywhere.
TEST(SayUsageTest, EveryListedOptionIsAccepted) {
  const std::string usage = SayUsage();
  // Option lines look like "  -f, --file FILE    text", "      --events    text"
  // or "  -l, --list-voices[=LANG]" (a value that may be left out).
  const std::regex optionLine(R"(^  (?:(-[a-zA-Z]), |    )(--[-a-z]+)(?:\[=([A-Z]+)\]| ([A-Z]+)(?: ([A-Z]+))?)?(  |$))");
  // A value of each kind the help names, and what the option needs beside it.
  const std::map<std::string, std::string> samples = {
      {"NAME", "rms"}, {"N", "1"}, {"PERCENT", "1"}, {"FILE", "x.wav"}, {"OUT", "x.wav"},
      {"DIR", "out"},  {"TYPE", "mp3"}, {"TITLE", "A title"}, {"WORD", "apples"}, {"LANG", "en"},
      {"RATES", "-3,0"}, {"REF", "ref.txt"}, {"RECORDING", "take.wav"}};
  // Counts spellings, not lines: "-f, --file FILE" adds two.
  int listed = 0;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    // Headings, examples and continued descriptions do not have the shape of an option line and
    // are passed over.
    if (!std::regex_search(line, m, optionLine)) continue;
    // Group 1 is the short spelling and group 2 the long one; each is parsed in a run of its own,
    // with the same values.
    for (int alias : {1, 2}) {
      // Lines with only a long spelling leave group 1 unmatched.
      if (!m[alias].matched) continue;
      ++listed;
      std::vector<std::string> args{m[alias].str()};
      // A value that may be left out has to be attached, giving "--list-voices=en"; as a separate
      // argument it would be taken for text. at() throws for a kind of value that has no sample,
      // so a new placeholder in the help fails the test until one is added above.
      if (m[3].matched) args.back() += "=" + samples.at(m[3].str());
      if (m[4].matched) args.push_back(samples.at(m[4].str()));
      // Only an option with two values, such as --score REF RECORDING, has this group.
      if (m[5].matched) args.push_back(samples.at(m[5].str()));
      // Gives the options that need a text something to read. Where text is not allowed, as with
      // --lookup, the refusal is a Combination and passes.
      args.push_back("some text");
      ParsedArgs parsed = ParseSayArgs(args);
      // Refusals of a combination (text twice, subtitles without -o) are not about the option.
      EXPECT_TRUE(parsed.options || parsed.kind == ArgError::Combination) << line << ": " << parsed.error;
    }
  }
  // Keeps the test from passing on nothing: if the layout of the help changed so that the pattern
  // stopped matching, the loop would check no option and report no failure.
  EXPECT_GE(listed, 30) << usage;
  EXPECT_NE(usage.find("Exit status:"), std::string::npos);
  EXPECT_NE(usage.find("Examples:"), std::string::npos);
}

}  // namespace
}  // namespace tovrin::cli
