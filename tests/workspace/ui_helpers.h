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

#include <functional>
#include <memory>

namespace tovrin::test {

// Runs `inspect` on the first modal dialog or pop-up that opens after this
// call, then closes it (reject / close). Polls from a timer so it also works
// inside the nested loop of exec().
class OpenedWindowWatch {
 public:
  enum Kind { Modal, Popup };
  OpenedWindowWatch(Kind kind, std::function<void(QWidget*)> inspect)
      : kind_(kind), inspect_(std::move(inspect)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  bool seen() const { return seen_; }

 private:
  void Poll() {
    QWidget* w = kind_ == Modal ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
    if (!w || seen_) return;
    seen_ = true;
    timer_.stop();
    inspect_(w);
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    else w->close();
  }
  Kind kind_;
  std::function<void(QWidget*)> inspect_;
  QTimer timer_;
  bool seen_ = false;
};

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
