#pragma once
// Helpers for driving the real widgets: modal boxes and pop-up menus that
// open inside a click are inspected and closed from a timer.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "opened_window_watch.h"

#include <functional>
#include <memory>

namespace tovrin::test {

// How many characters of the text box are drawn in that colour by its extra
// selections (the marks of the text being read).
inline int CountCharsInColour(QTextEdit* box, const QColor& colour) {
  int count = 0;
  for (const QTextEdit::ExtraSelection& s : box->extraSelections())
    if (s.format.foreground().color() == colour)
      count += s.cursor.selectionEnd() - s.cursor.selectionStart();
  return count;
}

// How many pixels of the image are clearly of that hue: the text drawn in
// pure red or pure blue, antialiased.
inline int CountPixelsNear(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      const bool red = p.red() > 150 && p.green() < 90 && p.blue() < 90;
      const bool blue = p.blue() > 150 && p.red() < 90 && p.green() < 90;
      if ((colour == QColor(255, 0, 0) && red) || (colour == QColor(0, 0, 255) && blue)) ++count;
    }
  return count;
}

}  // namespace tovrin::test
