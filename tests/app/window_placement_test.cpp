// The main window's start rectangle and its centring, on several screens.
#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace tovrin {
namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Areas, CentreRectTest,
    ::testing::Values(CentreCase{"FullHdScreen", {0, 0, 1920, 1080}, 1843, 864, 39, 108},
                      CentreCase{"WorkAreaAboveTaskBar", {0, 0, 1920, 1040}, 1843, 864, 39, 88},
                      CentreCase{"PanelOnTheLeft", {64, 0, 1856, 1080}, 1843, 864, 71, 108},
                      CentreCase{"SecondScreen", {1920, 0, 1280, 1024}, 1000, 800, 2060, 112},
                      CentreCase{"LargerThanArea", {0, 0, 800, 600}, 1000, 700, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
