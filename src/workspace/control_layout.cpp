#include "workspace/control_layout.h"

#include <algorithm>

namespace tovrin {
namespace {

constexpr int kRowHeight = 26;
constexpr int kRowSpacing = 6;  // between flowed rows
constexpr int kTreeWidth = 200;
constexpr int kEdge = 3;          // the first button's distance from the left edge
constexpr int kRightMargin = 20;  // the download button's distance from the right edge
constexpr int kDownloadWidth = 300;
constexpr int kNear = 3;    // between buttons of one group
constexpr int kApart = 16;  // between groups

// The row left of the download button, in order: each button's width, its
// distance from the one before, and (in the one-row layout) its place.
struct RowButton {
  int id, width, gap, left;
};
constexpr RowButton kRow[] = {
    {1021, 70, 0, 3},         {1022, 70, kNear, 76},
    {1030, 70, kApart, 214},  // "打开", in the stretch before the reading's buttons
    {1001, 70, kApart, 300},  {1002, 70, kNear, 373},
    {1024, 120, kNear, 446},  {1003, 70, kApart, 582}, {1026, 70, kApart, 668},  {1005, 70, kApart, 754},
    {1006, 70, kNear, 827},   {1007, 60, kApart, 913},
    {1040, 70, kApart, 989},  // "生词本"
};

struct Placed {
  int id, left, row, width;
};

bool OneRowFits(int L, int R) {
  const RowButton& last = std::end(kRow)[-1];
  return L + last.left + last.width + kApart <= R - kRightMargin - kDownloadWidth;
}

std::vector<Placed> OneRow(int L, int R) {
  std::vector<Placed> row;
  for (const RowButton& b : kRow) row.push_back({b.id, L + b.left, 0, b.width});
  row.push_back({1025, R - kRightMargin - kDownloadWidth, 0, kDownloadWidth});
  return row;
}

// Left to right, a new row where the next button would pass the right
// margin; the download button keeps to the right edge of its row.
std::vector<Placed> Flowed(int L, int R) {
  std::vector<Placed> placed;
  const int limit = R - kRightMargin;
  int row = 0, x = L + kEdge;
  for (const RowButton& b : kRow) {
    int left = placed.empty() ? x : x + b.gap;
    if (!placed.empty() && left + b.width > limit) {
      ++row;
      left = L + kEdge;
    }
    placed.push_back({b.id, left, row, b.width});
    x = left + b.width;
  }
  const int left = std::max(L + kEdge, limit - kDownloadWidth);
  placed.push_back({1025, left, left >= x + kApart ? row : row + 1, kDownloadWidth});
  return placed;
}

// The practice row's buttons, right to left from the right margin.
struct PracticeButton {
  int id, width;
};
constexpr PracticeButton kPracticeButtons[] = {{1053, 70}, {1052, 44}, {1051, 44}, {1050, 76}};

void AppendPracticeRow(int L, int R, int top, std::vector<ControlRect>& rects) {
  int right = R - kRightMargin;
  for (const PracticeButton& b : kPracticeButtons) {
    rects.push_back({b.id, right - b.width, top, b.width, kRowHeight});
    right -= b.width + kNear;
  }
  const int stripRight = right + kNear - kApart;
  rects.push_back({1049, L + kEdge, top, std::max(0, stripRight - (L + kEdge)), kRowHeight});
}

}  // namespace

std::vector<ControlRect> ArrangeControlsRects(int L, int T, int R, int B, bool practiceRow) {
  const std::vector<Placed> buttons = OneRowFits(L, R) ? OneRow(L, R) : Flowed(L, R);
  const int rows = buttons.back().row + 1;
  const int lastRow = B - 40;
  const int firstRow = lastRow - (rows - 1) * (kRowHeight + kRowSpacing);
  const int top = T + 1;
  const int practiceTop = firstRow - 10 - kRowHeight;
  const int height = (practiceRow ? practiceTop - kRowSpacing : firstRow - 10) - top;
  std::vector<ControlRect> rects = {
      {1020, L, top, kTreeWidth, height},
      {1000, L + kTreeWidth, top, (R - 1) - (L + kTreeWidth), height},
  };
  for (const Placed& b : buttons) {
    const int rowTop = firstRow + b.row * (kRowHeight + kRowSpacing);
    rects.push_back({b.id, b.left, rowTop, b.width, kRowHeight});
    // "暂停朗读" shares the place of "开始朗读": one of them is shown.
    if (b.id == 1001) rects.push_back({1004, b.left, rowTop, b.width, kRowHeight});
  }
  if (practiceRow) AppendPracticeRow(L, R, practiceTop, rects);
  return rects;
}

}  // namespace tovrin
