#pragma once
// A short note beside the text box's caret ("上次读到这里" when an article
// opens where it was last read) that goes away by itself.

#include <QLabel>
#include <QTimer>

class QTextEdit;

namespace tovrin {

class CCaretNote : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kShownMs = 2500;

  explicit CCaretNote(QTextEdit* textBox);
  // On the caret's line, right of its text, inside the visible part of the box.
  void ShowBesideCaret(const QString& text);

 private:
  QTextEdit* textBox_;
  QTimer hideTimer_;
};

}  // namespace tovrin
