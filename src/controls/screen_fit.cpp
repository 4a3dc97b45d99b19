/*
 * Measures a window's frame and work area and computes sizes and positions that fit, without
 * moving or resizing the window itself.
 */
#include "controls/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QSize WindowFrame(const QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  for (const QWidget* w : {window, owner})
    if (w && w->isVisible()) return w->frameGeometry().size() - w->size();
  return {0, 0};
}

QRect WorkAreaOf(const QWidget* window) {
  const QWidget* owner = window->parentWidget() && !window->isVisible() ? window->parentWidget()->window() : window;
  const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QSize FittedClientSize(const QSize& outer, const QSize& frame, const QRect& workArea) {
  // An outer size of 1200 by 900 in a 1000 by 700 area with a 16 by 39 frame gives 984 by 661.
  const QSize cut = workArea.isEmpty() ? outer : outer.boundedTo(workArea.size());
  return (cut - frame).expandedTo(QSize(1, 1));
}

QPoint KeptInside(const QPoint& topLeft, const QSize& outer, const QRect& workArea) {
  // right() is the last column inside, hence the + 1. The max comes last, so an oversized window
  // lands on the left edge.
  const int x = std::max(std::min(topLeft.x(), workArea.right() + 1 - outer.width()), workArea.left());
  const int y = std::max(std::min(topLeft.y(), workArea.bottom() + 1 - outer.height()), workArea.top());
  return {x, y};
}
