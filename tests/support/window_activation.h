#pragma once
// Test programs share one display without a window manager, so another
// program's window can take the activation back at any moment. This asks a
// few times before giving up.
#include <QTest>
#include <QWidget>

namespace tovrin::test {

inline bool ActivateWindow(QWidget* window, int attempts = 5) {
  for (int i = 0; i < attempts; ++i) {
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window, 1000)) return true;
  }
  return false;
}

}  // namespace tovrin::test
