/*
 * Converts packed colours to hue, lightness and saturation bytes and back. AdjustHls makes the
 * whole round trip, changing the bytes in between with integer arithmetic. Fractions are cut off
 * at each conversion to a byte, so a channel can shift slightly.
 */
#include "controls/hls_color.h"

#include <algorithm>

namespace {

int Channel(std::uint32_t packed, int shift) { return int(packed >> shift) & 0xFF; }

// Truncated toward zero, then reduced to a byte.
int Byte(double value) { return int(value) & 0xFF; }

float Hue(int red, int green, int blue, int max, float delta) {
  const float rd = float((max - red) / double(delta));
  const float gd = float((max - green) / double(delta));
  const float bd = float((max - blue) / double(delta));
  float hue = 0.0f;
  // When two channels share the maximum the later rule wins; both agree.
  if (red == max) hue = float((6.0 + bd - gd) * 60.0);
  if (green == max) hue = float((2.0 + rd - bd) * 60.0);
  if (blue == max) hue = float((4.0 + gd - rd) * 60.0);
  // The red rule starts from 6, so orange 255, 128, 0 comes to about 390 degrees and is brought
  // back to about 30.
  if (hue > 360.0f) hue = float(hue - 360.0);
  return hue;
}

}  // namespace

PackedHls RgbToHls(PackedRgb color) {
  const int red = Channel(color, 0);
  const int green = Channel(color, 8);
  const int blue = Channel(color, 16);
  const int max = std::max({red, green, blue});
  const int min = std::min({red, green, blue});
  const float delta = float(max - min);
  const float sum = float(max + min);
  const float lightness = float(sum / 510.0);
  float hue = 0.0f;
  float saturation = 0.0f;
  // Greys skip this, which also keeps both divisors above 0: sum is 0 only for black and 510 only
  // for white.
  if (max != min) {
    saturation = lightness <= 0.5f ? float(delta / double(sum)) : float(delta / (510.0 - sum));
    hue = Hue(red, green, blue, max, delta);
  }
  return PackHls(Byte(hue * 255.0 / 360.0), Byte(lightness * 255.0), Byte(saturation * 255.0));
}

int HueToComponent(float m1, float m2, float hue) {
  if (hue > 360.0f)
    hue = float(hue - 360.0);
  else if (hue < 0.0f)
    hue = float(hue + 360.0);
  float v = m1;
  // The channel rises from m1 to m2 over the first 60 degrees, holds m2 until 180, falls back by
  // 240 and then stays at m1.
  if (hue < 60.0f)
    v = float(m1 + (double(m2) - m1) * hue / 60.0);
  else if (hue < 180.0f)
    v = m2;
  else if (hue < 240.0f)
    v = float(m1 + (double(m2) - m1) * (240.0 - hue) / 60.0);
  return Byte(v * 255.0);
}

PackedRgb HlsToRgb(PackedHls hls) {
  const int lightnessByte = Channel(hls, 8);
  const float hue = float(Channel(hls, 0) * 360.0 / 255.0);
  const float l = float(lightnessByte / 255.0);
  const float s = float(Channel(hls, 16) / 255.0);
  if (s == 0.0f) return PackRgb(lightnessByte, lightnessByte, lightnessByte);
  // m2 is the highest channel and m1 the lowest, with l midway: l 0.5 and s 1 give m2 1 and m1 0.
  const float m2 = l <= 0.5f ? float(l + double(s) * l) : float(double(l) + s - double(l) * s);
  const float m1 = float(2.0 * l - m2);
  return PackRgb(HueToComponent(m1, m2, float(hue + 120.0)), HueToComponent(m1, m2, hue),
                 HueToComponent(m1, m2, float(hue - 120.0)));
}

PackedRgb AdjustHls(PackedRgb color, int saturationPercent, int lightnessPercent) {
  const PackedHls hls = RgbToHls(color);
  const int hue = Channel(hls, 0);
  const int lightness = Channel(hls, 8);
  int saturation = Channel(hls, 16);
  // Multiplying before dividing keeps the precision: lightness 200 at 15 percent gives 200 + 825 /
  // 100 = 208.
  const int newLightness = (lightness + (255 - lightness) * lightnessPercent / 100) & 0xFF;
  // A positive percentage leaves the saturation as it is.
  if (saturationPercent < 0) saturation = saturation * (100 + saturationPercent) / 100;
  return HlsToRgb(PackHls(hue, newLightness, saturation));
}
