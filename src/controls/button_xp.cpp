#include "controls/button_xp.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/button_xp_paint.h"
#include "controls/style_hover.h"

CButtonXP::CButtonXP(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  hoverTracker.window = this;
  hoverTracker.options = 1;
  // Enter arrives once; move events light the button again after a click
  // that the mouse never left.
  setMouseTracking(true);
}

CButtonXP::~CButtonXP() = default;

bool CButtonXP::event(QEvent* event) {
  const bool handled = QPushButton::event(event);
  KeepStyleHoverOff(*this, *event);
  return handled;
}

// Qt paints widgets through a back buffer already, so a change of look never
// flickers and the button needs no off-screen surface of its own.
void CButtonXP::paintEvent(QPaintEvent*) {
  const ButtonXPState state{!isEnabled(), isDown(), hoverTracker.hovering, hasFocus(),
                            isDefault()};
  QPainter painter(this);
  // The caption is always in the application's font, whatever the dialog's.
  painter.setFont(QApplication::font());
  PaintButtonXP(painter, rect(), state, ButtonXPColorsFrom(palette()), text());
}

void CButtonXP::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  hoverTracker.MouseMoved();
}

void CButtonXP::leaveEvent(QEvent* event) {
  hoverTracker.MouseLeft();
  QPushButton::leaveEvent(event);
}

void CButtonXP::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  hoverTracker.MouseMoved();
}
