#pragma once
// CButtonXP's painting as one function of (painter, rectangle, state, colours):
// a flat rectangle with a one-pixel border and a centred caption, lit in the
// highlight colour while hot or pressed.
#include <QColor>
#include <QRect>
#include <QString>

class QPalette;
class QPainter;

// The theme colours the button is drawn from, read afresh at every paint.
struct ButtonXPColors {
  QColor highlight;   // border and tint of the lit looks
  QColor face;        // button face, lightened for the fill
  QColor darkShadow;  // border of the focused or default button
  QColor shadow;      // border of the normal button
  QColor text;
  QColor grayText;    // caption of a disabled button
};

ButtonXPColors ButtonXPColorsFrom(const QPalette& palette);

struct ButtonXPState {
  bool disabled = false;
  bool pressed = false;
  bool hovering = false;
  bool focused = false;
  bool isDefault = false;  // the dialog's default button
};

// The first that holds wins: a disabled button never lights up, pressed wins over hot.
enum class ButtonXPLook { Disabled, Pressed, Hot, FocusedOrDefault, Normal };

ButtonXPLook ButtonXPLookOf(const ButtonXPState& state);

struct ButtonXPInk {
  QColor border;
  QColor fill;
  QColor caption;
};

ButtonXPInk ButtonXPInkOf(const ButtonXPState& state, const ButtonXPColors& colors);

// The face lightened by 15 % of its distance to white.
QColor ButtonXPFace(const ButtonXPColors& colors);

// Paints rcItem whole: border on its outermost pixels, the inside filled, the
// caption on top in the painter's font.
void PaintButtonXP(QPainter& painter, const QRect& rcItem, const ButtonXPState& state,
                   const ButtonXPColors& colors, const QString& caption);
