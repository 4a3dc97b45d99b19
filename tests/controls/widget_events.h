#pragma once
// Event helpers for tests of real widgets on the test display.
#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Lets posted updates reach the window and be painted.
void Settle();
