/*
 * Checks the colour arithmetic behind the button's gradients with plain integer channels, without
 * a widget or painter. A step is computed once from two end colours and a height, then passed to
 * the line function together with the start colour, so most cases exercise both functions in
 * sequence. The tables fix the rounding, the direction of the step and the wrap to 8 bits. A
 * separate table covers the lighter top colour derived from the hover colour.
 */
#include "controls/xp_button_colors.h"

#include <gtest/gtest.h>

#include <ostream>

namespace xpbutton {
// Must stand in the namespace of Rgb, because GoogleTest finds PrintTo by argument-dependent
// lookup.
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "RGB(" << c.red << ", " << c.green << ", " << c.blue << ")";
}
}  // namespace xpbutton

namespace {

using xpbutton::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 128, 255};
constexpr Rgb kHover{255, 120, 80};

struct GradientCase {
  const char* name;
  Rgb from;
  Rgb to;
  // Divides the channel differences, truncating toward zero: white to blue over 24 gives 255/24 =
  // 10 and 127/24 = 5.
  int referenceHeight;
  Rgb step;
  int lastLine;
  Rgb first;
  Rgb last;
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

// A 24-pixel button; its hot frame and inner gradient both take the 22-pixel
// height of the rectangle inside the border.
const GradientCase kGradients[] = {
    {"normal_24", kWhite, kBlue, 24, {10, 5, 0}, 23, {245, 250, 255}, {15, 135, 255}},
    {"pressed_24", kBlue, kWhite, 24, {-10, -5, 0}, 23, {10, 133, 255}, {240, 248, 255}},
    {"hot_frame_22", {255, 220, 180}, kHover, 22, {0, 4, 4}, 21, {255, 216, 176}, {255, 132, 92}},
    {"hot_inner_18_of_22", kWhite, kBlue, 22, {11, 5, 0}, 17, {244, 250, 255}, {57, 165, 255}},
    {"zero_height_is_flat", kWhite, kBlue, 0, {0, 0, 0}, 3, kWhite, kWhite},
    {"negative_height_divides", kWhite, kBlue, -5, {-51, -25, 0}, 0, {50, 24, 255}, {50, 24, 255}},
    {"channels_wrap_to_8_bits", {0, 0, 0}, {255, 255, 0}, 1, {-255, -255, 0}, 1, {255, 255, 0},
     {254, 254, 0}},
};

class GradientTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientTest, StepAndFirstAndLastLine) {
  const GradientCase& c = GetParam();
  const Rgb step = xpbutton::GradientStep(c.from, c.to, c.referenceHeight);
  EXPECT_EQ(step, c.step);
  EXPECT_EQ(xpbutton::GradientLineColor(c.from, step, 0), c.first);
  EXPECT_EQ(xpbutton::GradientLineColor(c.from, step, c.lastLine), c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, GradientTest, ::testing::ValuesIn(kGradients),
                         [](const auto& info) { return std::string(info.param.name); });

// Over 24 lines red falls no lower than 255 - 24 * 10 = 15, so no channel wraps and plain
// differences of neighbouring lines are valid.
TEST(GradientTest, EveryLineMovesOneStep) {
  const Rgb step = xpbutton::GradientStep(kWhite, kBlue, 24);
  for (int line = 1; line < 24; ++line) {
    const Rgb before = xpbutton::GradientLineColor(kWhite, step, line - 1);
    const Rgb now = xpbutton::GradientLineColor(kWhite, step, line);
    EXPECT_EQ(before.red - now.red, 10) << "line " << line;
    EXPECT_EQ(before.green - now.green, 5) << "line " << line;
    EXPECT_EQ(before.blue, now.blue) << "line " << line;
  }
}

struct HotTopCase {
  const char* name;
  Rgb hover;
  Rgb top;
};

void PrintTo(const HotTopCase& c, std::ostream* os) { *os << c.name; }

const HotTopCase kHotTops[] = {
    {"default_orange", kHover, {255, 220, 180}},
    {"green_and_blue_wrap", {10, 200, 156}, {10, 44, 0}},
    {"red_unchanged", {0, 0, 0}, {0, 100, 100}},
};

class HotTopTest : public ::testing::TestWithParam<HotTopCase> {};

// Sums above 255 keep their low 8 bits: 200 + 100 = 300 becomes 44, and 156 + 100 = 256 becomes 0.
TEST_P(HotTopTest, AddsHundredToGreenAndBlue) {
  EXPECT_EQ(xpbutton::HotTopColor(GetParam().hover), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Cases, HotTopTest, ::testing::ValuesIn(kHotTops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
