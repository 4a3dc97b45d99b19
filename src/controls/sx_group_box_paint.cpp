#include "controls/sx_group_box_paint.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "controls/sx_group_box_frame.h"

QString PaddedCaption(const QString& caption) {
  return caption.isEmpty() ? QString() : QLatin1Char(' ') + caption + QLatin1Char(' ');
}

namespace {

// One-pixel lines as filled rectangles, so every pixel is exactly where the
// frame's coordinates say, whatever the paint engine does with line ends.
void HorizontalLine(QPainter& p, int fromX, int toX, int y, const QColor& c) {
  if (toX >= fromX) p.fillRect(QRect(QPoint(fromX, y), QPoint(toX, y)), c);
}

void VerticalLine(QPainter& p, int x, int fromY, int toY, const QColor& c) {
  if (toY >= fromY) p.fillRect(QRect(QPoint(x, fromY), QPoint(x, toY)), c);
}

// The frame from the gap's left end round the control back to its right end;
// the columns x1 .. x2 - 1 of the top edge stay open.
void DrawFrame(QPainter& p, const QRect& f, const CaptionGap& gap, const QColor& c) {
  HorizontalLine(p, f.left(), std::min(gap.x1 - 1, f.right()), gap.y, c);
  HorizontalLine(p, std::max(gap.x2, f.left()), f.right(), gap.y, c);
  VerticalLine(p, f.left(), gap.y, f.bottom(), c);
  VerticalLine(p, f.right(), gap.y, f.bottom(), c);
  HorizontalLine(p, f.left(), f.right(), f.bottom(), c);
}

}  // namespace

void PaintSxGroupBox(QPainter& painter, const QRect& frame, const QString& caption,
                     const QFont& captionFont, const SxGroupBoxState& state,
                     const SxGroupBoxLook& look) {
  painter.save();
  const QString text = PaddedCaption(caption);
  const int surfaceHeight = painter.fontMetrics().height();
  painter.setFont(captionFont);
  const QFontMetrics metrics = painter.fontMetrics();
  const int w = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
  const int h = metrics.height();
  const CaptionGap gap =
      GroupCaptionGap(frame, state.alignment, state.captionMargin, w, surfaceHeight);

  DrawFrame(painter, frame, gap, state.enabled ? look.frameColor : look.disabledFrameColor);

  if (!text.isEmpty() && !state.hideCaption) {
    const QRect box(gap.x1, gap.y - h / 2, w, h);
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    if (state.enabled) {
      painter.setPen(look.textColor);
      painter.drawText(box, kFlags, text);
    } else {
      painter.setPen(look.embossLightColor);
      painter.drawText(box.translated(1, 1), kFlags, text);
      painter.setPen(look.embossShadowColor);
      painter.drawText(box, kFlags, text);
    }
  }
  painter.restore();
}
