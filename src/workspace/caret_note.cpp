#include "workspace/caret_note.h"

#include <QTextEdit>
#include <algorithm>

namespace tovrin {

CCaretNote::CCaretNote(QTextEdit* textBox) : QLabel(textBox->viewport()), textBox_(textBox) {
  setObjectName(QStringLiteral("caretNote"));
  setAutoFillBackground(true);
  setFrameShape(QFrame::Box);
  setMargin(2);
  setPalette(QPalette(QColor(255, 255, 225)));  // the pale yellow of a hint
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void CCaretNote::ShowBesideCaret(const QString& text) {
  setText(text);
  adjustSize();
  textBox_->ensureCursorVisible();
  const QRect caret = textBox_->cursorRect();
  // After the end of the caret's line, so the words to be read stay in sight.
  QTextCursor lineEnd = textBox_->textCursor();
  lineEnd.movePosition(QTextCursor::EndOfLine);
  const QRect end = textBox_->cursorRect(lineEnd);
  const QRect area = textBox_->viewport()->rect();
  const int x = std::clamp(end.right() + 12, 0, std::max(area.width() - width(), 0));
  const int y = std::clamp(caret.top() + (caret.height() - height()) / 2, 0,
                           std::max(area.height() - height(), 0));
  move(x, y);
  show();
  raise();
  hideTimer_.start(kShownMs);
}

}  // namespace tovrin
