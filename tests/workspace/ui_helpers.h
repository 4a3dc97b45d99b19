#pragma once
// Helpers for driving the real widgets: modal boxes and pop-up menus that
// open inside a click are inspected and closed from a timer.

#include <QApplication>
#include <QColor>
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

}  // namespace tovrin::test
