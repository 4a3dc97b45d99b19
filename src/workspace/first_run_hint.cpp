// CFirstRunHint: the balloon, its timer and the "MRead" flag.
#include "workspace/first_run_hint.h"

#include <QEvent>
#include <QTextEdit>

#include "core/program_folder.h"
#include "settings/settings_store.h"
#include "workspace/hint_balloon.h"

namespace tovrin {

const char kHintText[] =
    "请把要朗读的文章或句子粘贴到这个文本框里,然后点击“开始朗读”按钮进行机器朗读。";

CFirstRunHint::CFirstRunHint(QWidget* window, QTextEdit* textBox) : window_(window), textBox_(textBox) {
  hintTimer.setSingleShot(true);
}

void CFirstRunHint::Start() {
  hintTip = new CHintBalloon(window_);
  hintTimer.start(kHintTimerMs);
}

void CFirstRunHint::OnTimer() {
  hintTimer.stop();
  // A missing key reads as 0, so the balloon shows until ReadingStarted has stored 1.
  if (GetProfileInt(WritableFilePath("TovrinApp.ini"), "Prompt", "MRead", 0) != 0) return;
  const QPoint topLeft = textBox_->mapToGlobal(QPoint(0, 0));
  // A box whose corner is at (100, 200) on the screen puts the balloon's tip at (118, 258).
  hintTip->ShowAt(topLeft + QPoint(18, 58), QString::fromUtf8(kHintText));
}

void CFirstRunHint::HideOnInput(QObject* watched, QEvent* event) {
  if (!hintTip || !hintTip->isVisible()) return;
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
    return;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Top-level windows are compared, so input in a separate dialog leaves the balloon up.
  if (widget && widget->window() == window_->window()) hintTip->hide();
}

void CFirstRunHint::ReadingStarted() {
  if (hintTip) hintTip->hide();
  // Written even when no balloon is showing: if reading starts before the timer runs out, OnTimer
  // finds 1 and shows nothing.
  WriteProfileString(WritableFilePath("TovrinApp.ini"), "Prompt", "MRead", "1");
}

}  // namespace tovrin
