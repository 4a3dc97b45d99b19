#include "controls/xp_button.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

CXPButton::CXPButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setMouseTracking(true);
}

CXPButton::~CXPButton() = default;

void CXPButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
}

void CXPButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
}

void CXPButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
}

void CXPButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
}
