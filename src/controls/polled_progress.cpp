// RunPolledProgress: QProgressDialog driven by a QTimer.
#include "controls/polled_progress.h"

#include <QProgressDialog>
#include <QTimer>

namespace tovrin {
namespace {

// Turns the share into whole steps for the bar: 0.25 becomes 250.
constexpr int kProgressSteps = 1000;

}  // namespace

bool RunPolledProgress(const QString& label, const QString& objectName, QWidget* owner, const PolledWork& work) {
  QProgressDialog progress(label, QStringLiteral("取消"), 0, kProgressSteps, owner);
  progress.setObjectName(objectName);
  progress.setWindowTitle(QStringLiteral("提示"));
  progress.setWindowModality(Qt::WindowModal);
  // With closing and resetting off, a full bar does not end the box; only accept or a cancel does.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // Shows the box at once instead of after Qt's default delay.
  progress.setMinimumDuration(0);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
    const bool going = work.step();
    progress.setValue(int(work.share() * kProgressSteps));
    if (!going) progress.accept();
  });
  // The timer is local, so no step runs after this function returns, even when the user cancelled.
  poll.start(work.pollMs);
  return progress.exec() == QDialog::Accepted;
}

}  // namespace tovrin
