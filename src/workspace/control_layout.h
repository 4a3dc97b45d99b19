#pragma once
// The workspace's pixel layout as a table: tree and text box above, one row
// of buttons 10 pixels below them. Widget-free, so the table is testable.

#include <vector>

namespace tovrin {

struct ControlRect {
  int id;
  int left, top, width, height;
};

// L, T, R, B: the workspace's client rectangle (right and bottom exclusive).
// The rows come in the order the controls are moved.
std::vector<ControlRect> ArrangeControlsRects(int L, int T, int R, int B);

}  // namespace tovrin
