#pragma once
// A small balloon that shows a text at a point on the screen and goes away
// by itself after ten seconds, or at a click on it.

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPainterPath;

namespace tovrin {

class CHintBalloon : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMilliseconds = 10000;

  explicit CHintBalloon(QWidget* parent);

  // The balloon's tail points at screenPoint; the body hangs below it.
  void ShowAt(const QPoint& screenPoint, const QString& text);
  QString text() const;
  QPoint anchor() const { return anchor_; }
  const QTimer& hideTimer() const { return hideTimer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPainterPath Outline() const;
  QLabel* label_;
  QTimer hideTimer_;
  QPoint anchor_;
};

}  // namespace tovrin
