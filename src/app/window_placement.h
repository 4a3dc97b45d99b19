#pragma once
// Where the main window stands: 0.96 x 0.8 of the screen, then centred on
// the work area; or where the user left it, put back onto a screen that
// still exists. Widget-free so the arithmetic can be checked on any screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The window as the user left it: its normal (not maximised) rectangle and
// whether it was maximised. Kept as the text "x,y,width,height,maximised".
struct WindowPlacement {
  WindowRect normal;
  bool maximized = false;
};
std::string PlacementText(const WindowPlacement& placement);
// Nothing for a text that is not five integers with a positive size.
std::optional<WindowPlacement> ParsePlacement(std::string_view text);

// The saved rectangle back on the work area it overlaps most, cut to that
// area and moved into it; nothing when it overlaps none (its screen is gone).
std::optional<WindowRect> PlaceOnWorkAreas(const WindowRect& saved, const std::vector<WindowRect>& workAreas);

}  // namespace tovrin
