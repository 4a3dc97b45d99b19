/*
 * Computes a group box's outline and caption gap from plain numbers; the rectangle from
 * GroupFrameRect is what GroupCaptionGap expects as its frame.
 */
#include "controls/sx_group_box_frame.h"

uint32_t CaptionAlignmentOf(uint32_t style) {
  // BS_CENTER doubles as the mask, being both other bits together.
  const uint32_t bits = style & BS_CENTER;
  return bits == 0 ? BS_LEFT : bits;
}

namespace {

void Shrink(QRect& r, int dx, int dy) { r.adjust(dx, dy, -dx, -dy); }

}  // namespace

QRect GroupFrameRect(const QRect& control, bool captionEmpty, uint32_t exStyle,
                     const EdgeMetrics& m) {
  QRect frame(0, 0, control.width(), control.height());
  if (captionEmpty) return frame;
  // The insets of the styles that are set add up. A control 100 wide has columns 0 to 99, which
  // this one alone makes 3 to 95.
  if (exStyle & WS_EX_DLGMODALFRAME) {
    Shrink(frame, 2 * m.edgeWidth, 2 * m.edgeHeight);
    frame.setLeft(frame.left() - 1);
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    Shrink(frame, m.edgeWidth + 1, m.edgeHeight + 1);
    frame.setLeft(frame.left() - 1);
    if (exStyle & WS_EX_DLGMODALFRAME) frame.setRight(frame.right() + 1);
  }
  if (exStyle & WS_EX_STATICEDGE) {
    Shrink(frame, 2 * m.borderWidth, 2 * m.borderHeight);
    frame.setLeft(frame.left() - 1);
  }
  return frame;
}

// With a frame from 0 to 99, a margin of 8 and a caption 40 wide, the gap runs 51 to 91 on the
// right, 29 to 69 centred and 8 to 48 on the left.
CaptionGap GroupCaptionGap(const QRect& frame, uint32_t alignment, int captionMargin,
                           int captionWidth, int surfaceFontHeight) {
  const int y = frame.top() + surfaceFontHeight / 2 - 1;
  if (alignment == BS_RIGHT) {
    const int x2 = frame.right() - captionMargin;
    return {x2 - captionWidth, x2, y};
  }
  if (alignment == BS_CENTER) {
    // Measured from 0, not from the frame's left: an inset frame's caption
    // sits half its inset left of the middle.
    const int x1 = (frame.right() - captionWidth - frame.left()) / 2;
    return {x1, x1 + captionWidth, y};
  }
  const int x1 = frame.left() + captionMargin;
  return {x1, x1 + captionWidth, y};
}
