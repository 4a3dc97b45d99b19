#include "controls/xp_button_paint.h"

#include <QPainter>

#include "controls/button_caption.h"
#include "controls/xp_button_colors.h"

namespace {

xpbutton::Rgb ToRgb(const QColor& c) { return {c.red(), c.green(), c.blue()}; }
QColor ToColor(xpbutton::Rgb c) { return QColor(c.red, c.green, c.blue); }

// Fills whole pixels only; empty or inverted spans draw nothing.
void FillSpan(QPainter& painter, int x, int y, int w, int h, const QColor& color) {
  if (w > 0 && h > 0) painter.fillRect(QRect(x, y, w, h), color);
}

// Outline of a rectangle with a 3x3 corner ellipse: the four corner pixels stay open.
void DrawRoundedBorder(QPainter& painter, const QRect& r, const QColor& border) {
  FillSpan(painter, r.x() + 1, r.y(), r.width() - 2, 1, border);
  FillSpan(painter, r.x() + 1, r.y() + r.height() - 1, r.width() - 2, 1, border);
  FillSpan(painter, r.x(), r.y() + 1, 1, r.height() - 2, border);
  FillSpan(painter, r.x() + r.width() - 1, r.y() + 1, 1, r.height() - 2, border);
}

// Top edge stops one pixel short of the right, left edge one short of the bottom;
// right and bottom edges run full length.
void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  FillSpan(painter, r.x(), r.y(), r.width() - 1, 1, topLeft);
  FillSpan(painter, r.x(), r.y(), 1, r.height() - 1, topLeft);
  FillSpan(painter, r.x() + r.width() - 1, r.y(), 1, r.height(), bottomRight);
  FillSpan(painter, r.x(), r.y() + r.height() - 1, r.width(), 1, bottomRight);
}

// Orange frame over R, then the body gradient over R shrunk by 2 with R's steps,
// so it stops short of the full dark colour; the rounded border goes back on top.
void PaintHot(QPainter& painter, const QRect& rcItem, const QRect& r, const XPButtonPalette& colors) {
  const QRect r2 = r.adjusted(2, 2, -2, -2);
  const QColor top = ToColor(xpbutton::HotTopColor(ToRgb(colors.hoverColor)));
  FillGradient(painter, top, colors.hoverColor, r, r);
  FillGradient(painter, colors.gradientLightColor, colors.gradientDarkColor, r2, r);
  DrawRoundedBorder(painter, rcItem, colors.borderColor);
}

QColor PaintBody(QPainter& painter, const QRect& rcItem, const XPButtonState& state,
                 const XPButtonPalette& colors) {
  QRect r = rcItem;
  if (state.pressed) {
    FillGradient(painter, colors.gradientDarkColor, colors.gradientLightColor, r, r);
    DrawFrame(painter, r, colors.darkEdgeColor, colors.darkEdgeColor, colors.borderColor);
    return colors.pressedTextColor;
  }
  if (state.disabled) return kXPDisabledTextColor;
  FillGradient(painter, colors.gradientLightColor, colors.gradientDarkColor, r, r);
  DrawFrame(painter, r, colors.lightEdgeColor, colors.darkEdgeColor, colors.borderColor);
  if (!state.hovering) return colors.normalTextColor;
  PaintHot(painter, rcItem, r, colors);
  return colors.hoverTextColor;
}

}  // namespace

void FillGradient(QPainter& painter, const QColor& from, const QColor& to, const QRect& target,
                  const QRect& reference) {
  const xpbutton::Rgb start = ToRgb(from);
  const xpbutton::Rgb step = xpbutton::GradientStep(start, ToRgb(to), reference.height());
  for (int i = 0; i < target.height(); ++i) {
    const QColor line = ToColor(xpbutton::GradientLineColor(start, step, i));
    FillSpan(painter, target.x(), target.y() + i, target.width(), 1, line);
  }
}

void DrawFrame(QPainter& painter, QRect& r, const QColor& topLeft, const QColor& bottomRight,
               const QColor& border) {
  DrawRoundedBorder(painter, r, border);
  r.adjust(1, 1, -1, -1);
  DrawBevel(painter, r, topLeft, bottomRight);
}

void PaintXPButton(QPainter& painter, const QRect& rcItem, const XPButtonState& state,
                   const XPButtonPalette& colors, const QString& caption) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor textColor = PaintBody(painter, rcItem, state, colors);
  DrawButtonCaption(painter, rcItem, textColor, caption);
  painter.restore();
}
