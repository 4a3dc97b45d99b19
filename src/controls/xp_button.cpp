/*
 * Tracks the mouse for a push button whose look is drawn by PaintXPButton. Entering or moving sets
 * hovering through MarkHovering; leaving clears it, and so does a pressed or disabled paint.
 */
#include "controls/xp_button.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/style_hover.h"
#include "controls/xp_button_paint.h"

CXPButton::CXPButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Enter arrives once; move events re-arm the hot look after a click.
  setMouseTracking(true);
}

CXPButton::~CXPButton() = default;

bool CXPButton::event(QEvent* event) {
  const bool handled = QPushButton::event(event);
  // Must follow the base call, in which the style may turn hover on again.
  KeepStyleHoverOff(*this, *event);
  return handled;
}

void CXPButton::paintEvent(QPaintEvent*) {
  const XPButtonState state{isDown(), !isEnabled(), hovering == 1};
  // state was filled first, so this paint still sees the old flag. After a click the next mouse
  // move lights the button again.
  if (state.pressed || state.disabled) hovering = 0;
  const XPButtonPalette colors{borderColor,     hoverColor,       hoverTextColor,
                               normalTextColor, pressedTextColor, lightEdgeColor,
                               darkEdgeColor,   gradientLightColor, gradientDarkColor};
  QPainter painter(this);
  PaintXPButton(painter, rect(), state, colors, text());
}

void CXPButton::enterEvent(QEnterEvent* event) {
  MarkHovering();
  QPushButton::enterEvent(event);
}

void CXPButton::leaveEvent(QEvent* event) {
  // Still true after a pressed paint has cleared hovering, so that leave repaints too.
  if (leaveTracked) {
    leaveTracked = false;
    hovering = 0;
    update();
  }
  QPushButton::leaveEvent(event);
}

void CXPButton::mouseMoveEvent(QMouseEvent* event) {
  MarkHovering();
  QPushButton::mouseMoveEvent(event);
}

// A disabled button takes no mouse input and never lights up.
void CXPButton::MarkHovering() {
  // Moves over a button already lit stop here and cause no repaint.
  if (hovering != 0 || !isEnabled()) return;
  hovering = 1;
  leaveTracked = true;
  update();
}
