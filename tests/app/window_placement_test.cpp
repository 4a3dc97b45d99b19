// The main window's start rectangle and its centring, on several screens;
// the place it was left in, kept as text and put back on the screens there are.
#include <gtest/gtest.h>

#include "app/window_placement.h"

#include <optional>
#include <vector>

namespace tovrin {
namespace {

// Checks the arithmetic that sizes, centres, stores and restores the main window, using plain
// rectangles, so no screen or window is needed. Each group is a table of named cases run through
// one parameterised test. Start and centring cases always expect a rectangle, while parsing and
// restoring may expect nothing, which stands for text that is refused or a place that no longer
// exists.
struct ScreenCase {
  const char* name;
  int W, H;
  WindowRect expected;
};

class MainWindowRectTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MainWindowRectTest, ProductsTruncatedTowardZero) {
  const ScreenCase& c = GetParam();
  const WindowRect r = MainWindowRect(c.W, c.H);
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.width, c.expected.width);
  EXPECT_EQ(r.height, c.expected.height);
}

// The expected numbers fit 2% and 96% of the width, 80% of the height, and a tenth of the height
// less 15. For 1920 x 1080 that is 38.4, 1843.2, 864 and 93, with fractions dropped. Tiny shows
// that 9.6 becomes 9, not 10, and that a negative y of 1 - 15 = -14 is kept.
INSTANTIATE_TEST_SUITE_P(
    Screens, MainWindowRectTest,
    ::testing::Values(ScreenCase{"FullHd", 1920, 1080, {38, 93, 1843, 864}},
                      ScreenCase{"Xga", 1024, 768, {20, 61, 983, 614}},
                      ScreenCase{"Wxga", 1366, 768, {27, 61, 1311, 614}},
                      ScreenCase{"Uhd", 3840, 2160, {76, 201, 3686, 1728}},
                      ScreenCase{"Tiny", 10, 10, {0, -14, 9, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CentreCase {
  const char* name;
  WindowRect area;
  int width, height;
  int x, y;
};

class CentreRectTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreRectTest, CentreMinusHalfKeptInside) {
  const CentreCase& c = GetParam();
  const WindowRect r = CentreRect(c.area, c.width, c.height);
  EXPECT_EQ(r.x, c.x);
  EXPECT_EQ(r.y, c.y);
  EXPECT_EQ(r.width, c.width);
  EXPECT_EQ(r.height, c.height);
}

// Each half is truncated by itself: 1920 / 2 - 1843 / 2 is 960 - 921 = 39, whereas halving the
// difference of 77 would give 38. The area's origin is added, so the left panel gives 64 + 928 -
// 921 = 71. For LargerThanArea, 400 - 500 = -100 is raised to the area's edge at 0 and the size
// stays uncut.
INSTANTIATE_TEST_SUITE_P(
    Areas, CentreRectTest,
    ::testing::Values(CentreCase{"FullHdScreen", {0, 0, 1920, 1080}, 1843, 864, 39, 108},
                      CentreCase{"WorkAreaAboveTaskBar", {0, 0, 1920, 1040}, 1843, 864, 39, 88},
                      CentreCase{"PanelOnTheLeft", {64, 0, 1856, 1080}, 1843, 864, 71, 108},
                      CentreCase{"SecondScreen", {1920, 0, 1280, 1024}, 1000, 800, 2060, 112},
                      CentreCase{"LargerThanArea", {0, 0, 800, 600}, 1000, 700, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlacementTextCase {
  const char* name;
  const char* text;
  std::optional<WindowPlacement> expected;
};

class ParsePlacementTest : public ::testing::TestWithParam<PlacementTextCase> {};

TEST_P(ParsePlacementTest, ReadsFiveIntegersWithAPositiveSize) {
  const PlacementTextCase& c = GetParam();
  const std::optional<WindowPlacement> got = ParsePlacement(c.text);
  // Stops here on a mismatch, so the lines after the return never read an empty optional.
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->normal.x, c.expected->normal.x);
  EXPECT_EQ(got->normal.y, c.expected->normal.y);
  EXPECT_EQ(got->normal.width, c.expected->normal.width);
  EXPECT_EQ(got->normal.height, c.expected->normal.height);
  EXPECT_EQ(got->maximized, c.expected->maximized);
  // Comparing the whole text also fixes the order of the fields, the lack of blanks and the flag's
  // spelling as 0 or 1.
  EXPECT_EQ(PlacementText(*got), c.text) << "written as it is read";
}

// A negative x is valid, as a screen may lie left of the primary one. A zero width, a flag other
// than 0 or 1, a blank after a comma, and a missing or extra number each refuse the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePlacementTest,
    ::testing::Values(PlacementTextCase{"Normal", "39,108,1843,864,0", WindowPlacement{{39, 108, 1843, 864}, false}},
                      PlacementTextCase{"MaximisedLeftOfThePrimary", "-1200,5,1000,700,1",
                                        WindowPlacement{{-1200, 5, 1000, 700}, true}},
                      PlacementTextCase{"Empty", "", std::nullopt},
                      PlacementTextCase{"FourNumbers", "1,2,3,4", std::nullopt},
                      PlacementTextCase{"SixNumbers", "1,2,3,4,0,9", std::nullopt},
                      PlacementTextCase{"NoSize", "10,10,0,500,0", std::nullopt},
                      PlacementTextCase{"NotAFlag", "10,10,500,500,2", std::nullopt},
                      PlacementTextCase{"Words", "left,top,800,600,0", std::nullopt},
                      PlacementTextCase{"Blanks", "10, 10,800,600,0", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
  const char* name;
  WindowRect saved;
  std::vector<WindowRect> workAreas;
  // Empty when the saved rectangle fits no present screen and the caller has to choose another
  // place.
  std::optional<WindowRect> expected;
};

class PlaceOnWorkAreasTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(PlaceOnWorkAreasTest, BackOnAScreenThatExists) {
  const RestoreCase& c = GetParam();
  const std::optional<WindowRect> got = PlaceOnWorkAreas(c.saved, c.workAreas);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->x, c.expected->x);
  EXPECT_EQ(got->y, c.expected->y);
  EXPECT_EQ(got->width, c.expected->width);
  EXPECT_EQ(got->height, c.expected->height);
}

// The second area starts at x 1920, where the first ends, so a window can straddle both.
const WindowRect kFullHd{0, 0, 1920, 1040};
const WindowRect kRightScreen{1920, 0, 1366, 728};

// Moving in keeps the size: 1920 - 1400 = 520 and 1040 - 700 = 340. The size is cut only when it
// exceeds the area, as 1843 x 864 does on 1366 x 728. A window at 1800 with width 1000 has 120
// columns on the first screen and 880 on the second, so it moves to 1920. With the second screen
// gone, x 2000 touches no area and nothing is returned.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceOnWorkAreasTest,
    ::testing::Values(
        RestoreCase{"WhereItWas", {100, 80, 1400, 700}, {kFullHd}, WindowRect{100, 80, 1400, 700}},
        RestoreCase{"PartlyOffTheEdgeMovedIn", {1000, 700, 1400, 700}, {kFullHd}, WindowRect{520, 340, 1400, 700}},
        RestoreCase{"LargerThanTheScreenNowCut", {0, 0, 1843, 864}, {{0, 0, 1366, 728}}, WindowRect{0, 0, 1366, 728}},
        RestoreCase{"OnTheSecondScreen", {2000, 100, 1000, 600}, {kFullHd, kRightScreen},
                    WindowRect{2000, 100, 1000, 600}},
        RestoreCase{"MostlyOnTheSecondScreen", {1800, 100, 1000, 600}, {kFullHd, kRightScreen},
                    WindowRect{1920, 100, 1000, 600}},
        RestoreCase{"ItsScreenIsGone", {2000, 100, 1000, 600}, {kFullHd}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
