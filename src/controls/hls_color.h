#pragma once
// Colour model of CButtonXP: RGB <-> hue-lightness-saturation and lightening
// in that model. No Qt here, so every figure can be checked by a plain test.
//
// A colour packs red in bits 0-7, green in 8-15 and blue in 16-23. An HLS
// value packs hue in bits 0-7 (0-255 for 0-360 degrees), lightness in 8-15 and
// saturation in 16-23 (each 0-255 for 0-1). Intermediate values are rounded to
// single precision as they are formed, so results match to the last bit.
#include <cstdint>

using PackedRgb = std::uint32_t;
using PackedHls = std::uint32_t;

constexpr PackedRgb PackRgb(int red, int green, int blue) {
  return PackedRgb(red & 0xFF) | PackedRgb(green & 0xFF) << 8 | PackedRgb(blue & 0xFF) << 16;
}

constexpr PackedHls PackHls(int hue, int lightness, int saturation) {
  return PackRgb(hue, lightness, saturation);
}

// Greys give hue 0, saturation 0 and their grey level as lightness.
PackedHls RgbToHls(PackedRgb color);
PackedRgb HlsToRgb(PackedHls hls);

// One channel (0-255) for hue in degrees; a hue outside 0-360 is corrected once.
int HueToComponent(float m1, float m2, float hue);

// Moves lightness lightnessPercent of the way to white; a negative
// saturationPercent takes that share of the saturation away.
PackedRgb AdjustHls(PackedRgb color, int saturationPercent, int lightnessPercent);
