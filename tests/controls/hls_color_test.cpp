/*
 * Checks the conversion between packed RGB and packed hue, lightness and saturation bytes, and the
 * adjustment that derives button fills from a base colour. A table pins exact results, including
 * how fractions are cut off. Two sweeps then convert there and back: greys must return unchanged,
 * other colours within a small error.
 */
#include "controls/hls_color.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

// A plain function pointer accepts lambdas without captures and needs their return type to match
// exactly, so PackedHls and PackedRgb must be the same type.
struct ColorCase {
  const char* name;
  PackedRgb (*convert)();
  PackedRgb expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

constexpr PackedRgb kHighlight = PackRgb(51, 153, 255);

// The highlight has hue 210 degrees, and 210 * 255 / 360 = 148.75 is cut to 148; its lightness is
// (51 + 255) / 2 = 153. Dark red expects hue byte 255, the 360 degree end, not 0. Hue 420 wraps to
// 60, where the component is full, and -30 wraps to 330, where it is zero.
const ColorCase kCases[] = {
    {"highlight_to_hls", [] { return RgbToHls(kHighlight); }, PackHls(148, 153, 255)},
    {"pressed_fill", [] { return AdjustHls(kHighlight, -50, 50); }, PackRgb(178, 204, 229)},
    {"hot_fill", [] { return AdjustHls(kHighlight, -66, 80); }, PackRgb(226, 234, 241)},
    {"face_from_240_grey", [] { return AdjustHls(PackRgb(240, 240, 240), 0, 15); },
     PackRgb(242, 242, 242)},
    {"white_stays_white", [] { return AdjustHls(PackRgb(255, 255, 255), -66, 80); },
     PackRgb(255, 255, 255)},
    {"black_lightened_half", [] { return AdjustHls(PackRgb(0, 0, 0), 0, 50); },
     PackRgb(127, 127, 127)},
    {"positive_saturation_change_is_ignored", [] { return AdjustHls(kHighlight, 40, 0); },
     HlsToRgb(PackHls(148, 153, 255))},
    {"pure_green_to_hls", [] { return RgbToHls(PackRgb(0, 255, 0)); }, PackHls(85, 127, 255)},
    {"pure_blue_to_hls", [] { return RgbToHls(PackRgb(0, 0, 255)); }, PackHls(170, 127, 255)},
    {"dark_red_to_hls", [] { return RgbToHls(PackRgb(128, 0, 0)); }, PackHls(255, 64, 255)},
    {"hue_above_360_corrected_once", [] { return PackedRgb(HueToComponent(0.0f, 1.0f, 420.0f)); },
     255},
    {"hue_below_0_corrected_once", [] { return PackedRgb(HueToComponent(0.0f, 1.0f, -30.0f)); },
     0},
    {"rising_edge", [] { return PackedRgb(HueToComponent(0.0f, 1.0f, 30.0f)); }, 127},
    {"falling_edge", [] { return PackedRgb(HueToComponent(0.0f, 1.0f, 210.0f)); }, 127},
};

class ColorModelTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorModelTest, GivesTheExpectedValue) {
  EXPECT_EQ(GetParam().convert(), GetParam().expected) << std::hex << GetParam().convert();
}

INSTANTIATE_TEST_SUITE_P(Figures, ColorModelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A grey has no spread between channels, so hue and saturation must be 0 and the lightness byte is
// the grey level itself.
TEST(ColorModelTest, EveryGreyRoundTripsExactly) {
  for (int g = 0; g < 256; ++g) {
    const PackedHls hls = RgbToHls(PackRgb(g, g, g));
    EXPECT_EQ(hls, PackHls(0, g, 0)) << "grey " << g;
    EXPECT_EQ(HlsToRgb(hls), PackRgb(g, g, g)) << "grey " << g;
  }
}

// The hue byte has steps of 360/255 degrees, worth up to 6 channel steps on a
// saturated colour; lightness and saturation bytes truncate by one more or two.
TEST(ColorModelTest, ColoursComeBackCloseToThemselves) {
  // Steps of 17 hit both 0 and 255 and give 16 levels per channel, 4096 colours in all.
  for (int r = 0; r < 256; r += 17) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 17) {
        const PackedRgb back = HlsToRgb(RgbToHls(PackRgb(r, g, b)));
        // Red sits in the lowest byte of the packed value, then green, then blue.
        const int channels[][2] = {{r, int(back & 0xFF)},
                                   {g, int(back >> 8 & 0xFF)},
                                   {b, int(back >> 16 & 0xFF)}};
        for (const auto& [want, got] : channels)
          EXPECT_LE(std::abs(want - got), 8) << "rgb " << r << "," << g << "," << b;
      }
    }
  }
}

}  // namespace
