// The workspace's widget-free rules: the pixel layout, the buttons by
// reading state, the download page address.
#include <gtest/gtest.h>

#include <map>

#include "settings/settings_store.h"
#include "temp_dir.h"
#include "workspace/control_layout.h"
#include "settings/maker_site.h"
#include "workspace/read_state.h"

namespace tovrin {
namespace {

// Checks the workspace's rules as plain function calls, with no window made: ArrangeControlsRects
// for the pixel layout, ButtonsFor for the buttons of a reading state, and DownloadPageUrl fed by
// MakerSite for the address. Table rows run through parameterised tests that take their names from
// the row's name field, so the names within a table must be unique and valid as test names. The
// layout is tested in two ways: exact rectangles at three sizes, then relations that must hold
// over a sweep of window sizes. Only the address cases touch the disk, in a temporary folder.
struct LayoutCase {
  const char* name;
  // Edges of the client area, not a width and height: in "Offset" L = 10 and R = 1380 leave 1370
  // pixels, and the text box ends at 210 + 1169 = 1379, one short of R.
  int L, T, R, B;
  // Keyed by control id, which each ControlRect repeats as its first value; the lookup goes by the
  // key.
  std::map<int, ControlRect> expected;
};

class ArrangeControlsRectsTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ArrangeControlsRectsTest, EveryControlAtItsPlace) {
  const LayoutCase& c = GetParam();
  const std::vector<ControlRect> rects = ArrangeControlsRects(c.L, c.T, c.R, c.B);
  // Fatal on purpose: with a different number of controls the comparisons below would only add
  // noise.
  ASSERT_EQ(rects.size(), c.expected.size());
  for (const ControlRect& r : rects) {
    SCOPED_TRACE(r.id);
    // Must come before at(), which throws for an id that is not in the table.
    ASSERT_TRUE(c.expected.count(r.id));
    const ControlRect& e = c.expected.at(r.id);
    EXPECT_EQ(r.left, e.left);
    EXPECT_EQ(r.top, e.top);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
  }
}

// The client area of the main window on a 1920 x 1080 screen (the
// template's one row), a narrower one where the row no longer fits and the
// download button goes to a row of its own, and an offset origin where the
// row closes up to keep the download button at the right edge.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ArrangeControlsRectsTest,
    ::testing::Values(
        LayoutCase{"FullHd", 0, 0, 1843, 864,
                   {{1020, {1020, 0, 1, 200, 813}},   {1000, {1000, 200, 1, 1642, 813}},
                    {1021, {1021, 3, 824, 70, 26}},   {1022, {1022, 76, 824, 70, 26}},
                    {1030, {1030, 214, 824, 70, 26}},
                    {1001, {1001, 300, 824, 70, 26}}, {1004, {1004, 300, 824, 70, 26}},
                    {1002, {1002, 373, 824, 70, 26}}, {1024, {1024, 446, 824, 120, 26}},
                    {1003, {1003, 582, 824, 70, 26}}, {1026, {1026, 668, 824, 70, 26}},
                    {1005, {1005, 754, 824, 70, 26}}, {1006, {1006, 827, 824, 70, 26}},
                    {1007, {1007, 913, 824, 60, 26}},   {1040, {1040, 989, 824, 70, 26}},
                    {1025, {1025, 1523, 824, 300, 26}}}},
        LayoutCase{"Narrow", 0, 0, 900, 400,
                   {{1020, {1020, 0, 1, 200, 317}},   {1000, {1000, 200, 1, 699, 317}},
                    {1021, {1021, 3, 328, 70, 26}},   {1022, {1022, 76, 328, 70, 26}},
                    {1030, {1030, 162, 328, 70, 26}},
                    {1001, {1001, 248, 328, 70, 26}}, {1004, {1004, 248, 328, 70, 26}},
                    {1002, {1002, 321, 328, 70, 26}}, {1024, {1024, 394, 328, 120, 26}},
                    {1003, {1003, 530, 328, 70, 26}}, {1026, {1026, 616, 328, 70, 26}},
                    {1005, {1005, 702, 328, 70, 26}}, {1006, {1006, 775, 328, 70, 26}},
                    {1007, {1007, 3, 360, 60, 26}},   {1040, {1040, 79, 360, 70, 26}},
                    {1025, {1025, 580, 360, 300, 26}}}},
        LayoutCase{"Offset", 10, 20, 1380, 620,
                   {{1020, {1020, 10, 21, 200, 549}},  {1000, {1000, 210, 21, 1169, 549}},
                    {1021, {1021, 13, 580, 70, 26}},   {1022, {1022, 86, 580, 70, 26}},
                    {1030, {1030, 172, 580, 70, 26}},
                    {1001, {1001, 258, 580, 70, 26}},  {1004, {1004, 258, 580, 70, 26}},
                    {1002, {1002, 331, 580, 70, 26}},  {1024, {1024, 404, 580, 120, 26}},
                    {1003, {1003, 540, 580, 70, 26}},  {1026, {1026, 626, 580, 70, 26}},
                    {1005, {1005, 712, 580, 70, 26}},  {1006, {1006, 785, 580, 70, 26}},
                    {1007, {1007, 871, 580, 60, 26}},  {1040, {1040, 947, 580, 70, 26}},
                    {1025, {1025, 1060, 580, 300, 26}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The comparisons are strict, so controls that merely touch do not overlap: the tree covers 0 to
// 200 and the text box starts at 200, and 200 < 200 is false.
bool Overlap(const ControlRect& a, const ControlRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// From the smallest window to a wide screen: no control overlaps another
// (the pause button shares the start button's place) or leaves the client
// area, the tree keeps its width, and the buttons keep their order, row by row.
TEST(ArrangeControlsRects, AtEverySizeNothingOverlapsOrLeavesTheWindow) {
  // Reading order of the buttons. 1004 is left out because it has the same rectangle as 1001 and
  // could not come after it.
  const int order[] = {1021, 1022, 1030, 1001, 1002, 1024, 1003, 1026, 1005, 1006, 1007, 1040, 1025};
  // Steps of 7 pixels keep the run short while still passing through both the one-row and the
  // two-row layouts.
  for (int width = kMinimumClientWidth; width <= 2600; width += 7) {
    for (int height : {kMinimumClientHeight, 700}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height);
      std::map<int, ControlRect> r;
      // The map sorts by id, which the pair loop below relies on.
      for (const ControlRect& c : ArrangeControlsRects(0, 0, width, height)) r[c.id] = c;
      EXPECT_EQ(r[1020].width, 200);
      EXPECT_GE(r[1000].width, 150);
      EXPECT_GE(r[1000].height, 100);
      for (const auto& [id, c] : r) {
        // The right and bottom edges may equal the client size, since a rectangle ends just before
        // left + width.
        EXPECT_TRUE(c.left >= 0 && c.top >= 0 && c.left + c.width <= width && c.top + c.height <= height) << id;
        // With id < other each pair is tested once and no control against itself; 1001 with 1004
        // is the one pair allowed to coincide.
        for (const auto& [other, d] : r)
          if (id < other && !(id == 1001 && other == 1004)) EXPECT_FALSE(Overlap(c, d)) << id << " " << other;
      }
      for (size_t i = 1; i < std::size(order); ++i) {
        const ControlRect& before = r[order[i - 1]];
        const ControlRect& next = r[order[i]];
        // A button comes later if it is in a lower row, or in the same row further right. In
        // "Narrow" 1007 stands at left 3 after 1006 at left 775, and passes because its top is 360
        // against 328.
        EXPECT_TRUE(next.top > before.top || (next.top == before.top && next.left > before.left)) << order[i];
      }
    }
  }
}

// Buttons of one group stand 3 pixels apart, groups 16. In "FullHd" 1001 starts at 300, so 1002 is
// at 300 + 70 + 3 = 373, 1024 at 373 + 70 + 3 = 446 and, after a group gap, 1003 at 446 + 120 + 16
// = 582.
TEST(ArrangeControlsRects, ButtonRowFollowsItsSpacingRule) {
  std::map<int, ControlRect> r;
  for (const ControlRect& c : ArrangeControlsRects(0, 0, 1500, 700)) r[c.id] = c;
  EXPECT_EQ(r[1022].left, r[1021].left + r[1021].width + 3);
  // "打开" in the stretch before the reading's buttons, a group's gap before "开始朗读".
  EXPECT_GT(r[1030].left, r[1022].left + r[1022].width + 16);
  EXPECT_EQ(r[1001].left, r[1030].left + r[1030].width + 16);
  EXPECT_EQ(r[1002].left, r[1001].left + r[1001].width + 3);
  EXPECT_EQ(r[1024].left, r[1002].left + r[1002].width + 3);
  EXPECT_EQ(r[1003].left, r[1024].left + r[1024].width + 16);
  EXPECT_EQ(r[1026].left, r[1003].left + r[1003].width + 16);
  EXPECT_EQ(r[1005].left, r[1026].left + r[1026].width + 16);
  EXPECT_EQ(r[1006].left, r[1005].left + r[1005].width + 3);
  EXPECT_EQ(r[1007].left, r[1006].left + r[1006].width + 16);
  EXPECT_EQ(r[1040].left, r[1007].left + r[1007].width + 16);
  // The download button hangs on the right edge, not on its neighbour: at width 1843 it starts at
  // 1843 - 20 - 300 = 1523.
  EXPECT_EQ(r[1025].left + r[1025].width, 1500 - 20);
  // Ten pixels lie between the tree and the buttons: 1 + 813 + 10 = 824 in "FullHd".
  EXPECT_EQ(r[1021].top, r[1020].top + r[1020].height + 10);
}

// The practice row between the text box and the buttons, at every size.
TEST(ArrangeControlsRects, ThePracticeRowFitsBetweenTheTextBoxAndTheButtons) {
  for (int width = kMinimumClientWidth; width <= 2600; width += 7) {
    for (int height : {kMinimumClientHeight, 700}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height);
      std::map<int, ControlRect> without, r;
      for (const ControlRect& c : ArrangeControlsRects(0, 0, width, height)) without[c.id] = c;
      // The fifth argument asks for the practice row; the call above omits it and gives the layout
      // to compare with.
      for (const ControlRect& c : ArrangeControlsRects(0, 0, width, height, true)) r[c.id] = c;
      // The row may only add its own ids; no other control may vanish or appear with it.
      ASSERT_EQ(r.size(), without.size() + std::size(kPracticeRowIds));
      for (const auto& [id, c] : without)
        if (id != 1000 && id != 1020) EXPECT_EQ(r[id].top, c.top) << id << ": the buttons stay";
      // Lower than the 100 demanded without the row, because the row takes its height from the
      // text box and the tree while the buttons keep their tops.
      EXPECT_GE(r[1000].height, 60);
      EXPECT_EQ(r[1000].height, r[1020].height);
      EXPECT_GE(r[1049].width, 100) << "the strip has room for its line";
      for (int id : kPracticeRowIds) {
        EXPECT_GE(r[id].top, r[1000].top + r[1000].height) << id;
        // 1021 is in the first button row, so its top is the limit; the row keeps at least 10
        // pixels above it.
        EXPECT_LE(r[id].top + r[id].height + 10, r[1021].top) << id;
      }
      for (const auto& [id, c] : r) {
        EXPECT_TRUE(c.left >= 0 && c.top >= 0 && c.left + c.width <= width && c.top + c.height <= height) << id;
        for (const auto& [other, d] : r)
          if (id < other && !(id == 1001 && other == 1004)) EXPECT_FALSE(Overlap(c, d)) << id << " " << other;
      }
      EXPECT_LT(r[1049].left, r[1050].left);
      EXPECT_LT(r[1050].left, r[1051].left);
      EXPECT_LT(r[1051].left, r[1052].left);
      EXPECT_LT(r[1052].left, r[1053].left);
    }
  }
}

struct ButtonsCase {
  const char* name;
  ReadState state;
  ReadButtons expected;
};

class ButtonsForTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(ButtonsForTest, ShowsOneOfStartAndPause) {
  const ButtonsCase& c = GetParam();
  const ReadButtons b = ButtonsFor(c.state);
  // Compared field by field, so a failure names the flag that differs.
  EXPECT_EQ(b.startShown, c.expected.startShown);
  EXPECT_EQ(b.pauseShown, c.expected.pauseShown);
  EXPECT_EQ(b.settingsEnabled, c.expected.settingsEnabled);
  EXPECT_EQ(b.stepsEnabled, c.expected.stepsEnabled);
  // Holds apart from the table: a row that expected both buttons, or neither, would fail here.
  EXPECT_NE(b.startShown, b.pauseShown);
}

// Paused is a mixture: the start button is back as in Stopped, but the settings stay locked and
// the steps stay enabled as in Reading.
INSTANTIATE_TEST_SUITE_P(States, ButtonsForTest,
                         ::testing::Values(ButtonsCase{"Stopped", Stopped, {true, false, true, false}},
                                           ButtonsCase{"Reading", Reading, {false, true, false, true}},
                                           ButtonsCase{"Paused", Paused, {true, false, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading is 0, so a zeroed state means reading, not stopped. Reordering the enumerators fails
// here.
TEST(ReadState, ValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(Reading), 0);
  EXPECT_EQ(static_cast<int>(Paused), 1);
  EXPECT_EQ(static_cast<int>(Stopped), 2);
}

struct SiteCase {
  const char* name;
  const char* iniText;  // nullptr: no file
  const char* expectedUrl;
};

class DownloadPageTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(DownloadPageTest, SiteFromSettingsThenDownloadPage) {
  const SiteCase& c = GetParam();
  test::TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  // With a null iniText the path is still passed on, but names a file that does not exist.
  if (c.iniText) test::WriteFile(ini, c.iniText);
  // The two functions are tested as a chain: MakerSite takes the site from the file and
  // DownloadPageUrl adds the page name.
  EXPECT_EQ(DownloadPageUrl(MakerSite(ini)), c.expectedUrl);
}

// Three rows end at the default address: no file, no [Maker] section, and a Site key with nothing
// after it, so an empty value counts as none. The two site rows show that exactly one slash joins
// site and page, whether or not the setting ends in one.
INSTANTIATE_TEST_SUITE_P(
    Sites, DownloadPageTest,
    ::testing::Values(
        SiteCase{"NoFile", nullptr, "https://www.kelvaro.com/download.htm"},
        SiteCase{"OtherSectionsOnly", "[voice]\nRate=2\n", "https://www.kelvaro.com/download.htm"},
        SiteCase{"SiteWithSlash", "[Maker]\nSite=http://example.org/soft/\n",
                 "http://example.org/soft/download.htm"},
        SiteCase{"SiteWithoutSlash", "[Maker]\nSite=http://example.org\n",
                 "http://example.org/download.htm"},
        SiteCase{"EmptySite", "[Maker]\nSite=\n", "https://www.kelvaro.com/download.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
