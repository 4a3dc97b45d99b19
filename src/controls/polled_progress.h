#pragma once
// A window-modal progress box with "取消" over work that is done a step at
// a time on the UI thread's timer (a render polled, an export stepped), so
// the window's event loop runs meanwhile.

#include <QString>

#include <functional>

class QWidget;

namespace tovrin {

struct PolledWork {
  // Does the next bit of the work; false once it is over.
  std::function<bool()> step;
  // The share done so far, 0 to 1.
  std::function<double()> share;
  int pollMs = 30;
};

// Shows `label` under the title "提示" (the box named objectName, for tests)
// until the work is over: true, or the user cancelled: false.
bool RunPolledProgress(const QString& label, const QString& objectName, QWidget* owner, const PolledWork& work);

}  // namespace tovrin
