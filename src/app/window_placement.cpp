#include "app/window_placement.h"

#include <algorithm>

namespace tovrin {
namespace {

int Centred(int areaStart, int areaLength, int length) {
  const int areaEnd = areaStart + areaLength;
  int start = (areaStart + areaEnd) / 2 - length / 2;
  start = std::min(start, areaEnd - length);
  return std::max(start, areaStart);
}

}  // namespace

WindowRect MainWindowRect(int screenWidth, int screenHeight) {
  const double W = screenWidth;
  const double H = screenHeight;
  return {static_cast<int>((W - 0.96 * W) * 0.5), static_cast<int>((H - 0.8 * H - 30) * 0.5),
          static_cast<int>(0.96 * W), static_cast<int>(0.8 * H)};
}

WindowRect CentreRect(const WindowRect& area, int width, int height) {
  return {Centred(area.x, area.width, width), Centred(area.y, area.height, height), width, height};
}

}  // namespace tovrin
