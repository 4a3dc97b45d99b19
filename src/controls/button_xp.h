#pragma once
// The flat push button of the small dialogs: a one-pixel border and a centred
// caption in the theme's colours, lit with the highlight colour while the mouse
// is over it or while it is pressed. It has no setters: its look follows from
// its state, its dialog and the palette at the moment of painting.
#include <QPushButton>

#include "controls/hover_tracker.h"

class QEnterEvent;
class QMouseEvent;

class CButtonXP : public QPushButton {
  Q_OBJECT
public:
  explicit CButtonXP(const QString& caption, QWidget* parent = nullptr);
  ~CButtonXP() override;

  const HoverTracker& hover() const { return hoverTracker; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  HoverTracker hoverTracker;
};
