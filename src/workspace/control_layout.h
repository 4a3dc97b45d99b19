#pragma once
// The workspace's pixel layout as a table: tree and text box above, the
// buttons in rows 10 pixels below them. Widget-free, so the table is testable.
//
// A client area wide enough for it gets the template's one row (the
// download button at the right edge). A narrower one flows the same buttons,
// in the same order and sizes, into as many rows as it needs, so that no
// button overlaps another or leaves the window; the tree keeps its width and
// the text box takes what is left.

#include <vector>

namespace tovrin {

struct ControlRect {
  int id;
  int left, top, width, height;
};

// L, T, R, B: the workspace's client rectangle (right and bottom exclusive).
// The rows come in the order the controls are moved. With `practiceRow`
// the practice row stands between the text box and the buttons: the strip
// (1049) that tells where practice stands, and at its right "录音跟读"
// (1050), "原声" (1051), "我的" (1052) and "保存录音" (1053); the tree and
// the text box give up its height.
std::vector<ControlRect> ArrangeControlsRects(int L, int T, int R, int B, bool practiceRow = false);
inline constexpr int kPracticeRowIds[] = {1049, 1050, 1051, 1052, 1053};

// The smallest client area in which every control stays usable.
inline constexpr int kMinimumClientWidth = 400;
inline constexpr int kMinimumClientHeight = 300;

}  // namespace tovrin
