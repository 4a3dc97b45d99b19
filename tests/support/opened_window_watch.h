#pragma once
// Inspects and closes the modal dialog or pop-up that a click opens: it polls
// from a timer, so it also runs inside the nested loop of exec().

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tovrin::test {

// Runs `inspect` on the first modal dialog or pop-up that opens after this
// call, then closes it (reject / close) unless `inspect` closed it itself.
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
    if (!w->isVisible()) return;  // inspect answered it
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    else w->close();
  }
  Kind kind_;
  std::function<void(QWidget*)> inspect_;
  QTimer timer_;
  bool seen_ = false;
};

}  // namespace tovrin::test
