/*
 * Shows practice progress as one text line, rebuilt by Refresh from the count, the seconds left
 * and the result. The Show calls set these parts and decide whether the timer runs; gapMs_ at -1
 * means no countdown, heldMs_ at -1 means it is not held. The time left comes from the elapsed
 * clock, so late ticks cannot make it drift.
 */
#include "workspace/practice_strip.h"

#include <algorithm>

namespace tovrin {

namespace {
constexpr int kTickMs = 100;
}  // namespace

CPracticeStrip::CPracticeStrip(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("1049"));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, &CPracticeStrip::Refresh);
}

void CPracticeStrip::ShowReading(int reading, int readings) {
  count_ = QStringLiteral("第 %1/%2 遍").arg(reading).arg(readings);
  result_.clear();
  gapMs_ = heldMs_ = -1;
  tick_.stop();
  Refresh();
}

void CPracticeStrip::ShowGap(int reading, int readings, int ms) {
  count_ = QStringLiteral("第 %1/%2 遍").arg(reading).arg(readings);
  result_.clear();
  gapMs_ = std::max(ms, 0);
  heldMs_ = -1;
  gapClock_.start();
  tick_.start();
  Refresh();
}

void CPracticeStrip::HoldCount() {
  // Outside a gap, or when already held, nothing changes, so a second hold keeps the first time.
  if (gapMs_ < 0 || heldMs_ >= 0) return;
  heldMs_ = int(gapClock_.elapsed());
  tick_.stop();
}

void CPracticeStrip::GoOnCounting() {
  if (gapMs_ < 0 || heldMs_ < 0) return;
  // The rest becomes a new gap on a restarted clock: 5000 ms held at 1800 goes on as 3200.
  gapMs_ = std::max(gapMs_ - heldMs_, 0);
  heldMs_ = -1;
  gapClock_.start();
  tick_.start();
  Refresh();
}

void CPracticeStrip::ShowResult(const QString& result) {
  gapMs_ = heldMs_ = -1;
  tick_.stop();
  result_ = result;
  Refresh();
}

void CPracticeStrip::ShowLine(const QString& line) {
  gapMs_ = heldMs_ = -1;
  tick_.stop();
  count_ = line;
  result_.clear();
  Refresh();
}

void CPracticeStrip::Clear() {
  gapMs_ = heldMs_ = -1;
  tick_.stop();
  count_.clear();
  result_.clear();
  setText(QString());
}

int CPracticeStrip::SecondsLeft() const {
  if (gapMs_ < 0) return -1;
  const qint64 gone = heldMs_ >= 0 ? heldMs_ : gapClock_.elapsed();
  const qint64 left = std::max<qint64>(gapMs_ - gone, 0);
  // Rounds up: 2001 ms left gives 3, 1 ms gives 1, and only 0 gives 0.
  return int((left + 999) / 1000);  // "1 秒" up to the very end
}

void CPracticeStrip::Refresh() {
  QString line = count_;
  if (gapMs_ >= 0) line += QStringLiteral("　请跟读 %1 秒").arg(SecondsLeft());
  if (!result_.isEmpty()) line += QStringLiteral("　") + result_;
  if (text() != line) setText(line);
  if (gapMs_ >= 0 && SecondsLeft() == 0) tick_.stop();
}

}  // namespace tovrin
