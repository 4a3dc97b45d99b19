#pragma once
// Where the main window stands: 0.96 x 0.8 of the screen, then centred on
// the work area. Widget-free so the arithmetic can be checked on any screen.

namespace tovrin {

struct WindowRect {
  int x, y, width, height;
};

// The start rectangle on a screen of W x H pixels. The products are taken in
// floating point and each result is truncated toward zero.
WindowRect MainWindowRect(int screenWidth, int screenHeight);

// A window of the given size centred on an area, kept inside it where it fits:
// the area's centre minus half the size, in integers.
WindowRect CentreRect(const WindowRect& area, int width, int height);

}  // namespace tovrin
