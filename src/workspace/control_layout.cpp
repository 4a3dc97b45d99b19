#include "workspace/control_layout.h"

namespace tovrin {
namespace {

constexpr int kRowHeight = 26;
constexpr int kTreeWidth = 200;

}  // namespace

std::vector<ControlRect> ArrangeControlsRects(int L, int T, int R, int B) {
  const int top = T + 1;
  const int height = B - 50 - top;
  const int row = B - 40;
  return {
      {1020, L, top, kTreeWidth, height},
      {1000, L + kTreeWidth, top, (R - 1) - (L + kTreeWidth), height},
      {1021, L + 3, row, 70, kRowHeight},
      {1022, L + 76, row, 70, kRowHeight},
      {1001, L + 300, row, 70, kRowHeight},
      {1004, L + 300, row, 70, kRowHeight},
      {1002, L + 373, row, 70, kRowHeight},
      {1024, L + 446, row, 120, kRowHeight},
      {1003, L + 582, row, 70, kRowHeight},
      {1026, L + 668, row, 70, kRowHeight},
      // The sentence keys and the repeat switch fill the stretch right of "帮助".
      {1005, L + 754, row, 70, kRowHeight},
      {1006, L + 827, row, 70, kRowHeight},
      {1007, L + 913, row, 60, kRowHeight},
      {1025, R - 320, row, 300, kRowHeight},
  };
}

}  // namespace tovrin
