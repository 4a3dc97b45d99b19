#pragma once
// Where CSxGroupBox draws: the frame's outline inside the control and the gap
// its caption leaves in the top edge. Widget-free, so a table can check it.
#include <QRect>

#include <cstdint>

// Caption placement, the button style's bits 0x300.
inline constexpr uint32_t BS_LEFT = 0x100;
inline constexpr uint32_t BS_RIGHT = 0x200;
inline constexpr uint32_t BS_CENTER = 0x300;

// Extended-style bits a group box takes from its dialog.
inline constexpr uint32_t WS_EX_DLGMODALFRAME = 0x1;
inline constexpr uint32_t WS_EX_CLIENTEDGE = 0x200;
inline constexpr uint32_t WS_EX_STATICEDGE = 0x20000;
// Either bit hides the caption; its gap in the frame stays.
inline constexpr uint32_t kHideCaptionExStyles = 0x40 | 0x80;

// BS_LEFT, BS_RIGHT or BS_CENTER for a button style; no bits mean left.
uint32_t CaptionAlignmentOf(uint32_t style);

// The sizes of the system's edges and borders the edge styles shrink the frame by.
struct EdgeMetrics {
  int edgeWidth = 2;
  int edgeHeight = 2;
  int borderWidth = 1;
  int borderHeight = 1;
};

// The outline for a control occupying `control`. Its left, top, right and
// bottom are the columns and rows the lines run on: right() and bottom() are
// the control's last pixel column and row, so the whole frame stays inside
// the control (a widget cannot paint beyond itself). Without a caption no
// edge-style insets apply.
QRect GroupFrameRect(const QRect& control, bool captionEmpty, uint32_t exStyle,
                     const EdgeMetrics& metrics = {});

// The top edge's line y and the gap [x1, x2) the caption occupies.
struct CaptionGap {
  int x1;
  int x2;
  int y;
};

// captionWidth: the padded caption in the caption font; surfaceFontHeight:
// a line of the paint surface's own font, which places the top edge.
CaptionGap GroupCaptionGap(const QRect& frame, uint32_t alignment, int captionMargin,
                           int captionWidth, int surfaceFontHeight);
