#pragma once
// Answers the modal windows that a command opens, one step per window in the
// order they open. Each step's action runs from a timer of its own, so a
// window it opens in turn (a message over a dialog) is answered by the next
// step while the action still waits in that window's loop.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace tovrin::test {

class ModalAnswers {
 public:
  struct Step {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
  };

  explicit ModalAnswers(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  // How many steps have found their window.
  size_t answered() const { return next_; }

 private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || next_ >= steps_.size() || w == last_) return;
    if (!steps_[next_].matches(w)) return;
    last_ = w;
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, [act = steps_[next_].act, target] {
      if (target) act(target);
    });
    ++next_;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  QPointer<QWidget> last_;
  QTimer timer_;
};

}  // namespace tovrin::test
