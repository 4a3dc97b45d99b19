// The repeat-and-shadow schedule and the silence after each reading.
#include "text/practice_schedule.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// `first` is a zero-based sentence index and `count` the number of sentences in the whole text,
// not how many to read from there.
struct ScheduleCase {
  const char* name;
  int first, count, repeat, gap;
  const char* expected;
};

class PracticeScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(PracticeScheduleTest, ReadingsAndSilencesInOrder) {
  const ScheduleCase& c = GetParam();
  const auto steps = PracticeSchedule(c.first, c.count, PracticeSettings{c.repeat, c.gap});
  EXPECT_EQ(DescribeSchedule(steps), c.expected);
}

// In the expected strings S is a reading and G the silence after it, followed by the sentence
// index from 0 and the reading number from 1. With first 1 and count 3, sentences 1 and 2 are
// read. A gap of 0 yields no G step at all, while a positive one follows every reading, the very
// last included. A start at or past the count gives an empty schedule.
INSTANTIATE_TEST_SUITE_P(
    Cases, PracticeScheduleTest,
    ::testing::Values(
        ScheduleCase{"TwiceWithGaps", 0, 2, 2, 100, "S0.1 G0.1 S0.2 G0.2 S1.1 G1.1 S1.2 G1.2"},
        ScheduleCase{"OnceWithoutGapIsPlainReading", 0, 3, 1, 0, "S0.1 S1.1 S2.1"},
        ScheduleCase{"RepeatWithoutGap", 0, 2, 3, 0, "S0.1 S0.2 S0.3 S1.1 S1.2 S1.3"},
        ScheduleCase{"OnceWithGap", 0, 2, 1, 50, "S0.1 G0.1 S1.1 G1.1"},
        ScheduleCase{"FromTheMiddle", 1, 3, 2, 0, "S1.1 S1.2 S2.1 S2.2"},
        ScheduleCase{"FromTheLastSentence", 2, 3, 1, 100, "S2.1 G2.1"},
        ScheduleCase{"NoSentences", 0, 0, 2, 100, ""},
        ScheduleCase{"StartBeyondTheText", 3, 3, 2, 100, ""},
        ScheduleCase{"FiveTimes", 0, 1, 5, 0, "S0.1 S0.2 S0.3 S0.4 S0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stop, pause and the sentence keys leave the schedule; what they resume is
// a sentence's first reading, from any phase.
TEST(PracticeSchedule, NextStepFromEveryPhase) {
  const PracticeSettings twiceWithGap{2, 100};
  // Sentence 4 is the last of 5 and reading 2 the last of 2, so nothing follows this silence.
  const PracticeStep gapAfterLast{PracticePhase::Gap, 4, 2};
  EXPECT_EQ(NextPracticeStep(gapAfterLast, 5, twiceWithGap).phase, PracticePhase::Done);
  const PracticeStep done{PracticePhase::Done, 4, 2};
  // Done maps to itself, so asking for another step after the end is harmless.
  EXPECT_EQ(NextPracticeStep(done, 5, twiceWithGap), done);
  EXPECT_EQ(NextPracticeStep({PracticePhase::Gap, 1, 1}, 5, twiceWithGap),
            (PracticeStep{PracticePhase::Speaking, 1, 2}));
  // Readings count from 1, so a start at any sentence begins with reading 1.
  EXPECT_EQ(PracticeStart(3), (PracticeStep{PracticePhase::Speaking, 3, 1}));
}

struct GapCase {
  const char* name;
  int64_t spokenMs;
  int percent;
  int64_t expectedMs;
};

class GapMsTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapMsTest, PercentOfTheSpokenLength) {
  const GapCase& c = GetParam();
  EXPECT_EQ(GapMs(c.spokenMs, c.percent), c.expectedMs);
}

// 1841 ms at 50 percent is 920.5 and is expected as 921, so the result rounds to nearest where
// plain integer division would give 920. Zero percent or zero speech gives no silence.
INSTANTIATE_TEST_SUITE_P(Cases, GapMsTest,
                         ::testing::Values(GapCase{"Equal", 1840, 100, 1840},
                                           GapCase{"Half", 1841, 50, 921},
                                           GapCase{"Triple", 2000, 300, 6000},
                                           GapCase{"None", 2000, 0, 0},
                                           GapCase{"NothingSpoken", 0, 100, 0},
                                           GapCase{"LongArticleSentence", 3'600'000, 300,
                                                   10'800'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty list and nullopt mean different things: the first is a valid entry naming no rates, the
// second a rejected one.
struct RatesCase {
  const char* name;
  const char* text;
  std::optional<std::vector<int>> expected;
};

class PracticeRatesTest : public ::testing::TestWithParam<RatesCase> {};

TEST_P(PracticeRatesTest, ParsesAListOfRates) {
  const RatesCase& c = GetParam();
  const auto got = ParsePracticeRates(c.text, 5);
  EXPECT_EQ(got, c.expected);
  // Whatever was accepted must survive being formatted and parsed again, the empty list included.
  // The check guards the dereference for rejected texts.
  if (got) EXPECT_EQ(ParsePracticeRates(FormatPracticeRates(*got), 5), got);
}

// One bad item rejects the whole text instead of being skipped. The cases accept +10 and refuse 11
// and -11, and six rates exceed the limit of 5 passed by the test. Blanks around items and a
// single plus sign are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PracticeRatesTest,
    ::testing::Values(RatesCase{"Rising", "-3,0,2", std::vector<int>{-3, 0, 2}},
                      RatesCase{"SignsAndSpaces", " -3 , +0,+10 ", std::vector<int>{-3, 0, 10}},
                      RatesCase{"One", "5", std::vector<int>{5}},
                      RatesCase{"Empty", "", std::vector<int>{}},
                      RatesCase{"Blank", "  ", std::vector<int>{}},
                      RatesCase{"TooFast", "0,11", std::nullopt},
                      RatesCase{"TooSlow", "-11", std::nullopt},
                      RatesCase{"EmptyItem", "1,,2", std::nullopt},
                      RatesCase{"TrailingComma", "1,2,", std::nullopt},
                      RatesCase{"NotANumber", "1,fast", std::nullopt},
                      RatesCase{"PlusMinus", "+-3", std::nullopt},
                      RatesCase{"Fraction", "0.7", std::nullopt},
                      RatesCase{"TooMany", "1,2,3,4,5,6", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rates serve four readings: reading 1 takes -3, reading 2 takes 0, and reading 3 has no entry
// so it keeps the last, 0. Reading 0 lies before the first and has no rate, and neither does any
// reading asked for once the list is empty.
TEST(PracticeRateTest, EachReadingItsRateAndTheLastOneGoesOn) {
  PracticeSettings settings{4, 100, {-3, 0}};
  EXPECT_EQ(PracticeRate(settings, 1), -3);
  EXPECT_EQ(PracticeRate(settings, 2), 0);
  EXPECT_EQ(PracticeRate(settings, 3), 0);
  EXPECT_EQ(PracticeRate(settings, 0), std::nullopt);
  settings.rates.clear();
  EXPECT_EQ(PracticeRate(settings, 1), std::nullopt);
}

}  // namespace
}  // namespace tovrin
