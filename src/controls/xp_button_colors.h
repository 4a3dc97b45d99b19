#pragma once
// Colour arithmetic of CXPButton's gradients, kept free of widgets so it can be
// checked line by line. Channels behave like the bytes of a 24-bit colour value:
// every result is reduced to 8 bits, so a channel that runs past 0 or 255 wraps.

namespace xpbutton {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Per-line change from `from` towards `to` over referenceHeight lines, each
// channel (from - to) / referenceHeight truncated toward zero. A height of 0
// gives step 0, so a button without height still paints a flat colour.
Rgb GradientStep(Rgb from, Rgb to, int referenceHeight);

// Colour of line `line` (0 = first): from - (line + 1) * step, so the first
// line is already one step away from `from`.
Rgb GradientLineColor(Rgb from, Rgb step, int line);

// Top colour of the hot frame: the hover colour brightened by 100 in green and blue.
Rgb HotTopColor(Rgb hoverColor);

}  // namespace xpbutton
