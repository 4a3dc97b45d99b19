/*
 * Checks which spoken forms a written number may have. Each case passes its text to
 * NumberReadings, and the word lists that come back are joined into strings and compared as a
 * whole, so a missing, extra or reordered reading fails. An empty list is the expected answer for
 * text that cannot be read as a number.
 */
#include "scoring/number_words.h"

#include <gtest/gtest.h>

namespace tovrin::scoring {
namespace {

// The space goes in front of each word but the first, so "ninety" and "seven" give "ninety seven"
// with nothing at the ends.
std::string Join(const WordSequence& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

std::vector<std::string> Readings(std::string_view number) {
  std::vector<std::string> texts;
  for (const WordSequence& reading : NumberReadings(number)) texts.push_back(Join(reading));
  return texts;
}

struct NumberCase {
  const char* name;
  const char* written;
  std::vector<std::string> readings;
};

// Without this GoogleTest would print the struct as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberReadingsTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReadingsTest, ReadsTheNumberAsSpoken) {
  EXPECT_EQ(Readings(GetParam().written), GetParam().readings);
}

using R = std::vector<std::string>;
// The order is part of the result: the plain reading, then the one with "and", then the one in
// pairs used for years, as 1995 shows. A form that does not apply is left out, so 2005 has no pair
// reading and 300 has no "and". Commas must split off groups of three digits, which is why 12,50
// gives nothing. Ten digits are read, thirteen are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberReadingsTest,
    ::testing::Values(
        NumberCase{"Zero", "0", R{"zero"}},
        NumberCase{"Teen", "13", R{"thirteen"}},
        NumberCase{"Tens", "40", R{"forty"}},
        NumberCase{"TensAndOnes", "97", R{"ninety seven"}},
        NumberCase{"Hundreds", "105", R{"one hundred five", "one hundred and five"}},
        NumberCase{"RoundHundred", "300", R{"three hundred"}},
        NumberCase{"Year", "1995", R{"one thousand nine hundred ninety five",
                                     "one thousand nine hundred and ninety five", "nineteen ninety five"}},
        NumberCase{"YearWithOh", "1905", R{"one thousand nine hundred five", "one thousand nine hundred and five",
                                           "nineteen oh five"}},
        NumberCase{"RoundCentury", "1900", R{"one thousand nine hundred", "nineteen hundred"}},
        NumberCase{"EarlyTwoThousands", "2005", R{"two thousand five", "two thousand and five"}},
        NumberCase{"LateTwoThousands", "2024", R{"two thousand twenty four", "two thousand and twenty four",
                                                 "twenty twenty four"}},
        NumberCase{"Grouped", "12,500", R{"twelve thousand five hundred"}},
        NumberCase{"Millions", "3,000,021", R{"three million twenty one", "three million and twenty one"}},
        NumberCase{"Billions", "7000000000", R{"seven billion"}},
        NumberCase{"Decimal", "3.14", R{"three point one four"}},
        NumberCase{"LeadingPoint", ".5", R{"zero point five", "point five"}},
        NumberCase{"Ordinal", "21st", R{"twenty first"}},
        NumberCase{"OrdinalTens", "20th", R{"twentieth"}},
        NumberCase{"OrdinalIrregular", "12th", R{"twelfth"}},
        NumberCase{"OrdinalHundred", "100th", R{"one hundredth"}},
        NumberCase{"BadGrouping", "12,50", R{}},
        NumberCase{"TooLong", "1234567890123", R{}},
        NumberCase{"NotANumber", "abc", R{}},
        NumberCase{"UnknownSuffix", "5kg", R{}}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::scoring
