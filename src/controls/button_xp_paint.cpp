/*
 * Turns a button's state into a look, the look into border, fill and caption colours, and paints
 * those as two nested rectangles with the caption on top. Nothing is kept between calls, so the
 * caller passes state and colours each time. Lightened and muted tints go through the HLS
 * arithmetic, which works on packed integers instead of QColor.
 */
#include "controls/button_xp_paint.h"

#include <QPainter>
#include <QPalette>

#include "controls/button_caption.h"
#include "controls/hls_color.h"

namespace {

PackedRgb Pack(const QColor& c) { return PackRgb(c.red(), c.green(), c.blue()); }

// Red sits in the lowest byte; alpha is not carried, so the result is opaque.
QColor Unpack(PackedRgb c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

QColor Adjusted(const QColor& c, int saturationPercent, int lightnessPercent) {
  return Unpack(AdjustHls(Pack(c), saturationPercent, lightnessPercent));
}

// A disabled button keeps the border it would have when enabled and not lit.
QColor RestingBorder(const ButtonXPState& state, const ButtonXPColors& colors) {
  return state.focused || state.isDefault ? colors.darkShadow : colors.shadow;
}

}  // namespace

ButtonXPColors ButtonXPColorsFrom(const QPalette& palette) {
  // The Active group is named outright, so an inactive window keeps its highlight colour. The
  // values must follow the field order of ButtonXPColors.
  return {palette.color(QPalette::Active, QPalette::Highlight),
          palette.color(QPalette::Active, QPalette::Button),
          palette.color(QPalette::Active, QPalette::Shadow),
          palette.color(QPalette::Active, QPalette::Dark),
          palette.color(QPalette::Active, QPalette::ButtonText),
          palette.color(QPalette::Disabled, QPalette::ButtonText)};
}

ButtonXPLook ButtonXPLookOf(const ButtonXPState& state) {
  if (state.disabled) return ButtonXPLook::Disabled;
  if (state.pressed) return ButtonXPLook::Pressed;
  if (state.hovering) return ButtonXPLook::Hot;
  if (state.focused || state.isDefault) return ButtonXPLook::FocusedOrDefault;
  return ButtonXPLook::Normal;
}

QColor ButtonXPFace(const ButtonXPColors& colors) { return Adjusted(colors.face, 0, 15); }

ButtonXPInk ButtonXPInkOf(const ButtonXPState& state, const ButtonXPColors& colors) {
  switch (ButtonXPLookOf(state)) {
    case ButtonXPLook::Disabled:
      return {RestingBorder(state, colors), ButtonXPFace(colors), colors.grayText};
    case ButtonXPLook::Pressed:
      // Halves the saturation and goes half the way to white: a saturation byte of 200 becomes
      // 100, a lightness byte of 100 becomes 177.
      return {colors.highlight, Adjusted(colors.highlight, -50, 50), QColor(240, 240, 240)};
    case ButtonXPLook::Hot:
      return {colors.highlight, Adjusted(colors.highlight, -66, 80), QColor(0, 0, 0)};
    case ButtonXPLook::FocusedOrDefault:
    case ButtonXPLook::Normal:
      break;
  }
  return {RestingBorder(state, colors), ButtonXPFace(colors), colors.text};
}

void PaintButtonXP(QPainter& painter, const QRect& rcItem, const ButtonXPState& state,
                   const ButtonXPColors& colors, const QString& caption) {
  if (rcItem.isEmpty()) return;
  const ButtonXPInk ink = ButtonXPInkOf(state, colors);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rcItem, ink.border);
  // A 10 by 10 item leaves 8 by 8 inside; at a width or height of 2 or less nothing is left and
  // only the border colour shows.
  const QRect inside = rcItem.adjusted(1, 1, -1, -1);
  if (!inside.isEmpty()) painter.fillRect(inside, ink.fill);
  DrawButtonCaption(painter, rcItem, ink.caption, caption);
  painter.restore();
}
