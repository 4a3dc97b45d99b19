/*
 * Computes where the main window stands and turns its saved placement into text and back. A stored
 * text goes through ParsePlacement() and then PlaceOnWorkAreas(); an empty result from either
 * tells the caller to use MainWindowRect() and CentreRect() instead.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <charconv>

namespace tovrin {
namespace {

// In an area from 0 to 1920 a length of 1843 starts at 960 - 921 = 39. A length greater than the
// area's starts at areaStart, because the last bound wins, and runs over the far end.
int Centred(int areaStart, int areaLength, int length) {
  const int areaEnd = areaStart + areaLength;
  int start = (areaStart + areaEnd) / 2 - length / 2;
  start = std::min(start, areaEnd - length);
  return std::max(start, areaStart);
}

long long OverlapArea(const WindowRect& a, const WindowRect& b) {
  const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowRect MainWindowRect(int screenWidth, int screenHeight) {
  const double W = screenWidth;
  const double H = screenHeight;
  // A screen of 1920 x 1080 gives 1843 x 864 at 38, 93: 1843.2 and 38.4 lose their fractions.
  return {static_cast<int>((W - 0.96 * W) * 0.5), static_cast<int>((H - 0.8 * H - 30) * 0.5),
          static_cast<int>(0.96 * W), static_cast<int>(0.8 * H)};
}

WindowRect CentreRect(const WindowRect& area, int width, int height) {
  return {Centred(area.x, area.width, width), Centred(area.y, area.height, height), width, height};
}

std::string PlacementText(const WindowPlacement& p) {
  const WindowRect& r = p.normal;
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height) + "," + (p.maximized ? "1" : "0");
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  int values[5];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 5; ++i) {
    const auto [next, error] = std::from_chars(at, end, values[i]);
    // A comma must follow each of the first four numbers directly, and the text must end after the
    // fifth: "10,20,800,600,1" passes, a blank or trailing character does not. Testing for the end
    // first keeps *next inside the text.
    if (error != std::errc() || (i < 4 ? next == end || *next != ',' : next != end)) return std::nullopt;
    at = next + (i < 4 ? 1 : 0);
  }
  if (values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1)) return std::nullopt;
  return WindowPlacement{{values[0], values[1], values[2], values[3]}, values[4] == 1};
}

std::optional<WindowRect> PlaceOnWorkAreas(const WindowRect& saved, const std::vector<WindowRect>& workAreas) {
  const WindowRect* best = nullptr;
  // Starting at 0 with a strict comparison, an area without overlap is not chosen, and of equal
  // overlaps the first stays.
  long long bestArea = 0;
  for (const WindowRect& area : workAreas)
    if (const long long overlap = OverlapArea(saved, area); overlap > bestArea) {
      best = &area;
      bestArea = overlap;
    }
  if (!best) return std::nullopt;
  const int width = std::min(saved.width, best->width);
  const int height = std::min(saved.height, best->height);
  // The size is cut first, so clamp's upper bound cannot fall below its lower one. On an area from
  // 0 to 1920, a window 800 wide saved at 1500 moves to 1120.
  const int x = std::clamp(saved.x, best->x, best->x + best->width - width);
  const int y = std::clamp(saved.y, best->y, best->y + best->height - height);
  return WindowRect{x, y, width, height};
}

}  // namespace tovrin
