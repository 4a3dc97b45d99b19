/*
 * Runs three rounds, because handling one event can post another, such as a repaint.
 */
#include "widget_events.h"

#include <QCoreApplication>

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}
