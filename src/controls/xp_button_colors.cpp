/*
 * Works out gradient colours channel by channel: GradientStep gives the step that
 * GradientLineColor then multiplies for each line.
 */
#include "controls/xp_button_colors.h"

namespace xpbutton {
namespace {

int Byte(int channel) { return channel & 0xFF; }

int ChannelStep(int from, int to, int height) { return height == 0 ? 0 : (from - to) / height; }

}  // namespace

Rgb GradientStep(Rgb from, Rgb to, int referenceHeight) {
  return {ChannelStep(from.red, to.red, referenceHeight),
          ChannelStep(from.green, to.green, referenceHeight),
          ChannelStep(from.blue, to.blue, referenceHeight)};
}

Rgb GradientLineColor(Rgb from, Rgb step, int line) {
  const int n = line + 1;
  return {Byte(from.red - n * step.red), Byte(from.green - n * step.green),
          Byte(from.blue - n * step.blue)};
}

Rgb HotTopColor(Rgb hoverColor) {
  return {Byte(hoverColor.red), Byte(hoverColor.green + 100), Byte(hoverColor.blue + 100)};
}

}  // namespace xpbutton
