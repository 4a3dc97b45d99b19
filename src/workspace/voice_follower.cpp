/*
 * Scrolls the text box to the words being read unless the user has just acted. Key, mouse and
 * scroll bar use pushes restUntil_ forward; Follow checks that first, then measures sentence and
 * word in viewport coordinates and moves the vertical bar.
 */
#include "workspace/voice_follower.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

namespace tovrin {
namespace {

QRect LineAt(const QTextEdit* box, int position) {
  QTextCursor at(box->document());
  at.setPosition(std::clamp(position, 0, box->document()->characterCount() - 1));
  return box->cursorRect(at);
}

}  // namespace

CVoiceFollower::CVoiceFollower(QTextEdit* textBox, Clock clock) : textBox_(textBox), clock_(std::move(clock)) {
  textBox_->installEventFilter(this);
  textBox_->viewport()->installEventFilter(this);
  // Only the user's own use of a scroll bar: a programmatic scroll sets the
  // value and triggers no action.
  for (QScrollBar* bar : {textBox_->verticalScrollBar(), textBox_->horizontalScrollBar()})
    connect(bar, &QScrollBar::actionTriggered, this, &CVoiceFollower::UserMovedTheView);
}

bool CVoiceFollower::resting() const { return clock_() < restUntil_; }

void CVoiceFollower::UserMovedTheView() { restUntil_ = clock_() + kRestMs; }

bool CVoiceFollower::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      UserMovedTheView();
      break;
    default:
      break;
  }
  // The event is noticed but not consumed, so typing and clicks still reach the box.
  return QObject::eventFilter(watched, event);
}

void CVoiceFollower::Follow(int sentenceStart, int wordStart) {
  if (resting()) return;
  const int height = textBox_->viewport()->height();
  const QRect sentence = LineAt(textBox_, sentenceStart);
  const QRect word = LineAt(textBox_, wordStart);
  const int margin = sentence.height();  // the line before stays in sight
  // Measured only down to the spoken word: with height 300, margin 20, sentence top 40 and word
  // bottom 330, 310 >= 300, so the word leads.
  const bool tall = word.bottom() - sentence.top() + margin >= height;
  const int top = tall ? word.top() : sentence.top();
  if (top >= 0 && top <= height / 3 && word.bottom() < height) return;
  QScrollBar* bar = textBox_->verticalScrollBar();
  // top is relative to the viewport: bar 100, top 200 and margin 20 give 280, leaving the line at
  // 20.
  bar->setValue(bar->value() + top - margin);
}

}  // namespace tovrin
