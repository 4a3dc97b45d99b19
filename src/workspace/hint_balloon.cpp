#include "workspace/hint_balloon.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovrin {
namespace {

constexpr int kTail = 12;      // height of the tail above the body
constexpr int kTailInset = 6;  // the tail's tip is this far right of the body's left edge
constexpr int kRadius = 6;
const QColor kFill(255, 255, 225);
const QColor kBorder(118, 118, 118);

}  // namespace

CHintBalloon::CHintBalloon(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), label_(new QLabel(this)) {
  setObjectName(QStringLiteral("hintTip"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, kTail + 8, 10, 8);
  label_->setWordWrap(true);
  label_->setMaximumWidth(360);
  layout->addWidget(label_);
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kShowMilliseconds);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void CHintBalloon::ShowAt(const QPoint& screenPoint, const QString& text) {
  anchor_ = screenPoint;
  label_->setText(text);
  adjustSize();
  move(screenPoint - QPoint(kTailInset, 0));
  show();
  raise();
  hideTimer_.start();
}

QString CHintBalloon::text() const { return label_->text(); }

QPainterPath CHintBalloon::Outline() const {
  const QRectF body = QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(body, kRadius, kRadius);
  QPainterPath tail;
  tail.moveTo(kTailInset, 0.5);
  tail.lineTo(kTailInset, body.top() + 1);
  tail.lineTo(kTailInset + kTail, body.top() + 1);
  tail.closeSubpath();
  return path.united(tail);
}

// A window mask rather than a translucent window: without a compositing
// manager translucent pixels come out black.
void CHintBalloon::resizeEvent(QResizeEvent*) {
  setMask(QRegion(Outline().toFillPolygon().toPolygon()));
}

void CHintBalloon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(kBorder, 1));
  painter.setBrush(kFill);
  painter.drawPath(Outline());
}

void CHintBalloon::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace tovrin
