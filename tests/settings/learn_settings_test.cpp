// The practice settings in section "Learn" of a real INI file.
#include "settings/learn_settings.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Puts INI texts into a temporary directory and compares what the readers return, and what the
// writers leave behind, with expected values. One table feeds the reading tests for repeat and
// gap, another those for the modes and rates. The two plain tests write into a file that already
// holds a setting, then check it through the readers and as raw text.
struct LearnCase {
  const char* name;
  const char* iniText;  // nullptr: no file
  int repeat, gap;
};

class LearnSettingsReadTest : public ::testing::TestWithParam<LearnCase> {};

TEST_P(LearnSettingsReadTest, ValuesComeIntoTheirRanges) {
  const LearnCase& c = GetParam();
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  if (c.iniText) WriteFile(ini, c.iniText);
  EXPECT_EQ(ReadLearnRepeat(ini), c.repeat);
  EXPECT_EQ(ReadLearnGap(ini), c.gap);
}

// Numbers outside the limits move to the nearest one: a repeat of 9 becomes 5, a gap of 1000
// becomes 300. The last case expects 1 and 0, not the defaults 2 and 100, so names must match
// regardless of case and a value that is no number must not count as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LearnSettingsReadTest,
    ::testing::Values(LearnCase{"NoFile", nullptr, 2, 100},
                      LearnCase{"OtherSectionsOnly", "[Set]\nColorWord=1\n", 2, 100},
                      LearnCase{"Stored", "[Learn]\nRepeat=3\nGap=250\n", 3, 250},
                      LearnCase{"Smallest", "[Learn]\nRepeat=1\nGap=0\n", 1, 0},
                      LearnCase{"AboveTheRanges", "[Learn]\nRepeat=9\nGap=1000\n", 5, 300},
                      LearnCase{"BelowTheRanges", "[Learn]\nRepeat=-2\nGap=-5\n", 1, 0},
                      LearnCase{"NotNumbers", "[learn]\nrepeat=twice\ngap=\n", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LearnSettings, WritesGoIntoTheirRangeBesideOtherSettings) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Set]\nColorWord=1\n");
  ASSERT_TRUE(WriteLearnRepeat(ini, 4));
  ASSERT_TRUE(WriteLearnGap(ini, 999));
  EXPECT_EQ(ReadLearnRepeat(ini), 4);
  EXPECT_EQ(ReadLearnGap(ini), 300);
  // The reader limits the gap too, so only the raw text shows that 999 was already stored as 300.
  const std::string text = ReadFile(ini);
  EXPECT_NE(text.find("ColorWord=1"), std::string::npos);
  EXPECT_NE(text.find("[Learn]"), std::string::npos);
  EXPECT_NE(text.find("Gap=300"), std::string::npos);
}

struct ModesCase {
  const char* name;
  const char* iniText;
  bool pauseEach, dictation;
  std::vector<int> rates;
};

class LearnModesReadTest : public ::testing::TestWithParam<ModesCase> {};

TEST_P(LearnModesReadTest, ModesReadAsStored) {
  const ModesCase& c = GetParam();
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  if (c.iniText) WriteFile(ini, c.iniText);
  EXPECT_EQ(ReadLearnPauseEach(ini), c.pauseEach);
  EXPECT_EQ(ReadLearnDictation(ini), c.dictation);
  EXPECT_EQ(ReadLearnRates(ini), c.rates);
}

// A bad rate is not moved into range as a repeat or gap is: the 20 empties the whole list, and the
// valid -3 goes with it. Blanks and a plus sign are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LearnModesReadTest,
    ::testing::Values(ModesCase{"NoFile", nullptr, false, false, {}},
                      ModesCase{"Stored", "[Learn]\nPauseEach=1\nDictation=1\nRates=-3, 0,+2\n", true, true, {-3, 0, 2}},
                      ModesCase{"Off", "[Learn]\nPauseEach=0\nDictation=0\nRates=\n", false, false, {}},
                      ModesCase{"RatesOutOfRange", "[Learn]\nRates=-3,20\n", false, false, {}},
                      ModesCase{"RatesNotNumbers", "[Learn]\nRates=slow,fast\n", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LearnSettings, ModesAreWrittenAndReadBack) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Learn]\nRepeat=3\n");
  ASSERT_TRUE(WriteLearnPauseEach(ini, true));
  ASSERT_TRUE(WriteLearnDictation(ini, true));
  ASSERT_TRUE(WriteLearnRates(ini, {-3, 0, 2}));
  EXPECT_TRUE(ReadLearnPauseEach(ini));
  EXPECT_TRUE(ReadLearnDictation(ini));
  EXPECT_EQ(ReadLearnRates(ini), (std::vector<int>{-3, 0, 2}));
  EXPECT_NE(ReadFile(ini).find("Rates=-3,0,2"), std::string::npos) << ReadFile(ini);
  EXPECT_EQ(ReadLearnRepeat(ini), 3);
  // This round overwrites keys that already exist; an old value still in force would read as true
  // or as three rates.
  ASSERT_TRUE(WriteLearnPauseEach(ini, false));
  ASSERT_TRUE(WriteLearnRates(ini, {}));
  EXPECT_FALSE(ReadLearnPauseEach(ini));
  EXPECT_EQ(ReadLearnRates(ini), std::vector<int>{});
}

}  // namespace
}  // namespace tovrin
