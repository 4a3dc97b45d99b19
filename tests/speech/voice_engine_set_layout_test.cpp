/*
 * Checks the dialog layout as plain rectangles, with no window created. VoiceEngineSetLayout takes
 * client width, client height and list height and returns one row per control. One test compares
 * the rows in sequence with a full table for a single size. The others index the rows by id and
 * vary one input at a time, so a failure points at the width, height or list rule that broke. The
 * last test calls AppendTrackBarGroup directly to place a group the dialog does not have.
 */
#include "speech/voice_engine_set_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tovrin {
namespace {

// The defaulted comparison lets EXPECT_EQ check all four edges at once, and the stream operator
// below makes a failure print the coordinates instead of raw bytes.
struct Box {
  int left, top, right, bottom;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

// The dialog's client area of 800 x 650 with a 24-pixel voice list.
const std::vector<std::pair<int, Box>> kLayout800 = {
    {1006, {40, 50, 750, 74}},   {1007, {40, 84, 750, 106}},  {1008, {671, 114, 749, 142}},
    {1028, {40, 145, 750, 225}}, {1029, {651, 225, 749, 253}}, {1030, {545, 225, 645, 253}},
    {1005, {25, 10, 782, 270}},
    {1010, {40, 310, 750, 348}}, {1009, {25, 285, 782, 376}}, {1011, {46, 353, 62, 375}},
    {1012, {379, 353, 411, 375}}, {1013, {728, 353, 744, 375}}, {1015, {40, 416, 750, 454}},
    {1014, {25, 391, 782, 482}}, {1016, {46, 459, 62, 481}},  {1017, {728, 459, 744, 481}},
    {1018, {25, 487, 460, 509}}, {1019, {25, 512, 798, 534}}, {1032, {470, 488, 534, 508}},
    {1033, {534, 486, 750, 510}}, {1020, {25, 538, 782, 612}},
    {1021, {40, 556, 104, 578}}, {1022, {104, 555, 164, 579}}, {1023, {190, 556, 254, 578}},
    {1024, {254, 555, 334, 579}}, {1025, {340, 556, 750, 578}}, {1041, {40, 585, 130, 607}},
    {1042, {150, 585, 214, 607}}, {1043, {214, 584, 334, 608}}, {1044, {360, 585, 460, 607}},
    {1, {600, 615, 670, 640}},    {2, {676, 615, 746, 640}},
};

// Order matters as well as position: 1010 comes before 1009, for instance, though 1009 is the box
// that encloses it. The size is asserted first because the loop indexes the table by row number.
TEST(VoiceEngineSetLayoutTest, EveryControlInMoveOrder) {
  const std::vector<DialogControlRect> rows = VoiceEngineSetLayout(800, 650, 24);
  ASSERT_EQ(rows.size(), kLayout800.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, kLayout800[i].first) << "row " << i;
    EXPECT_EQ((Box{rows[i].left, rows[i].top, rows[i].right, rows[i].bottom}), kLayout800[i].second)
        << "control " << rows[i].id;
  }
}

// Drops the order and lets a later row with the same id replace an earlier one. Callers use at(),
// which throws on an absent id and so fails the test.
std::map<int, Box> ById(const std::vector<DialogControlRect>& rows) {
  std::map<int, Box> boxes;
  for (const DialogControlRect& r : rows) boxes[r.id] = {r.left, r.top, r.right, r.bottom};
  return boxes;
}

TEST(VoiceEngineSetLayoutTest, ListHeightMovesOnlyTheControlsBelowTheList) {
  const auto small = ById(VoiceEngineSetLayout(800, 620, 20));
  const auto large = ById(VoiceEngineSetLayout(800, 620, 30));
  for (int id : {1007, 1008, 1028, 1029, 1030}) {
    EXPECT_EQ(large.at(id).top - small.at(id).top, 10) << id;
    EXPECT_EQ(large.at(id).bottom - small.at(id).bottom, 10) << id;
  }
  // The list grows downward, so its bottom edge takes the same 10 pixels (30 - 20) as the rows
  // below it.
  EXPECT_EQ(large.at(1006).bottom - small.at(1006).bottom, 10);
  // 1005 surrounds the list and the shifted rows, yet it keeps its size, as does everything
  // beneath it.
  for (int id : {1005, 1009, 1010, 1014, 1018, 1, 2}) EXPECT_EQ(large.at(id), small.at(id)) << id;
}

// 711 / 2 is 355.5 and drops to 355, so m is 395 and the label runs from 395 - 16 = 379 to 411,
// exactly as at width 800.
TEST(VoiceEngineSetLayoutTest, MiddleLabelCentresOnTheBarTruncatingTheHalf) {
  // m = 40 + (801 - 90) / 2 = 40 + 355.
  const auto boxes = ById(VoiceEngineSetLayout(801, 620, 24));
  EXPECT_EQ(boxes.at(1012), (Box{379, 353, 411, 375}));
}

// Against the 800 x 650 table the client is 100 narrower and 150 lower, so button 1 goes from
// (600, 615) to (500, 465) with its size unchanged.
TEST(VoiceEngineSetLayoutTest, ButtonsFollowTheBottomRightCorner) {
  const auto boxes = ById(VoiceEngineSetLayout(700, 500, 24));
  EXPECT_EQ(boxes.at(1), (Box{500, 465, 570, 490}));
  EXPECT_EQ(boxes.at(2), (Box{576, 465, 646, 490}));
}

TEST(VoiceEngineSetLayoutTest, AnotherTrackBarGroupStacksBelowTheVolumeGroup) {
  std::vector<DialogControlRect> rows;
  // 391 is the top of group 1014 in the table; a height of 91 and a spacing of 15 give 497.
  const int top = 391 + kTrackBarGroupHeight + kTrackBarGroupSpacing;
  // The ids go frame, bar, left label, middle label, right label; 0 for the middle one leaves that
  // row out.
  AppendTrackBarGroup(rows, 800, top, {2001, 2002, 2003, 0, 2004});
  const auto boxes = ById(rows);
  EXPECT_EQ(boxes.size(), 4u) << "no middle label";
  EXPECT_EQ(boxes.at(2001), (Box{25, 497, 782, 588}));
  EXPECT_EQ(boxes.at(2002), (Box{40, 522, 750, 560}));
  EXPECT_EQ(boxes.at(2003), (Box{46, 565, 62, 587}));
  EXPECT_EQ(boxes.at(2004), (Box{728, 565, 744, 587}));
}

}  // namespace
}  // namespace tovrin
