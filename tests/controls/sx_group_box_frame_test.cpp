/*
 * Checks the geometry of a group box without painting: first the frame rectangle left after the
 * extended edge styles, then the gap that the caption cuts into the top line. Each table row feeds
 * the computed frame into the gap calculation, so an error in the first step shows up in both.
 */
#include "controls/sx_group_box_frame.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FrameCase {
  const char* name;
  bool captionEmpty;
  uint32_t exStyle;
  uint32_t style;
  QRect frame;  // left, top, right, bottom as the lines run
  CaptionGap gap;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// A 100 x 50 control; the padded caption is 30 pixels wide, the surface's
// font 16 pixels high (the top edge at 16 / 2 - 1 = 7 below the frame's top).
constexpr int kCaptionWidth = 30;
constexpr int kSurfaceFontHeight = 16;
const QRect kControl(0, 0, 100, 50);

// Right and bottom are the last pixels covered, so a 100 x 50 control gives (0, 0, 99, 49).
QRect Lines(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Right alignment ends 8 before the right line: 99 - 8 = 91, less 30 gives 61. Centring ignores
// the frame's left offset: with lines at 1 and 97 the gap starts at (97 - 1 - 30) / 2 = 33. Modal
// frame and client edge add up at the left, 3 + 2 = 5.
const FrameCase kFrames[] = {
    {"empty_caption_closes_frame", true, 0, BS_LEFT, Lines(0, 0, 99, 49), {8, 8, 7}},
    {"empty_caption_ignores_edge_styles", true, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, BS_LEFT,
     Lines(0, 0, 99, 49), {8, 8, 7}},
    {"left", false, 0, BS_LEFT, Lines(0, 0, 99, 49), {8, 38, 7}},
    {"no_alignment_bits_mean_left", false, 0, 0x7, Lines(0, 0, 99, 49), {8, 38, 7}},
    {"right", false, 0, BS_RIGHT, Lines(0, 0, 99, 49), {61, 91, 7}},
    {"centre", false, 0, BS_CENTER | 0x7, Lines(0, 0, 99, 49), {34, 64, 7}},
    {"modal_frame", false, WS_EX_DLGMODALFRAME, BS_LEFT, Lines(3, 4, 95, 45), {11, 41, 11}},
    {"client_edge", false, WS_EX_CLIENTEDGE, BS_LEFT, Lines(2, 3, 96, 46), {10, 40, 10}},
    {"modal_frame_and_client_edge", false, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE, BS_LEFT,
     Lines(5, 7, 93, 42), {13, 43, 14}},
    {"static_edge", false, WS_EX_STATICEDGE, BS_LEFT, Lines(1, 2, 97, 47), {9, 39, 9}},
    {"centre_inset_measured_from_zero", false, WS_EX_STATICEDGE, BS_CENTER,
     Lines(1, 2, 97, 47), {33, 63, 9}},
    {"right_inset", false, WS_EX_CLIENTEDGE, BS_RIGHT, Lines(2, 3, 96, 46), {58, 88, 10}},
};

class GroupFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GroupFrameTest, FrameAndCaptionGap) {
  const FrameCase& c = GetParam();
  const QRect frame = GroupFrameRect(kControl, c.captionEmpty, c.exStyle);
  EXPECT_EQ(frame, c.frame);
  // An empty caption has no width, so both ends of the gap fall on 8 and the line stays closed.
  const int width = c.captionEmpty ? 0 : kCaptionWidth;
  const CaptionGap gap =
      GroupCaptionGap(frame, CaptionAlignmentOf(c.style), 8, width, kSurfaceFontHeight);
  EXPECT_EQ(gap.x1, c.gap.x1);
  EXPECT_EQ(gap.x2, c.gap.x2);
  EXPECT_EQ(gap.y, c.gap.y);
  EXPECT_EQ(gap.x2 - gap.x1, width) << "the gap is exactly the padded caption";
}

INSTANTIATE_TEST_SUITE_P(Table, GroupFrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupFrameTest, OddSurfaceFontHeightTruncates) {
  // Integer division drops the half: 13 / 2 = 6, so the line lies at 15.
  EXPECT_EQ(GroupCaptionGap(Lines(0, 10, 99, 49), BS_LEFT, 8, 0, 13).y, 10 + 6 - 1);
}

TEST(GroupFrameTest, FollowsTheControlsSize) {
  // The control's position is dropped; the frame is in the control's own coordinates and starts at
  // (0, 0).
  EXPECT_EQ(GroupFrameRect(QRect(25, 10, 757, 260), false, 0), Lines(0, 0, 756, 259));
}

}  // namespace
