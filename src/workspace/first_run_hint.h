#pragma once
// The first-run hint: half a second after the workspace starts, a balloon
// over the text box says what to do (kHintText), unless reading has ever
// started ("MRead" in section "Prompt" of "TovrinApp.ini"). The user's first
// key or click in the window hides it, and so does the start of reading,
// which also notes that the hint has served.
//
// Its narrow view of the workspace: the window whose input hides the
// balloon (and owns it), and the text box it points at.

#include <QObject>
#include <QTimer>

class QEvent;
class QTextEdit;
class QWidget;

namespace tovrin {

class CHintBalloon;

// "请把要朗读的文章或句子粘贴到这个文本框里,然后点击“开始朗读”按钮进行机器朗读。"
extern const char kHintText[];

class CFirstRunHint : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHintTimerMs = 500;

  CFirstRunHint(QWidget* window, QTextEdit* textBox);

  // Makes the balloon and starts the timer (timer 1).
  void Start();
  // The timer ran out: the hint is considered once per start of the program.
  void OnTimer();
  void HideOnInput(QObject* watched, QEvent* event);
  // Reading started: the hint goes and is not shown again.
  void ReadingStarted();

  CHintBalloon* hintTip = nullptr;  // made by Start
  QTimer hintTimer;

 private:
  QWidget* window_;
  QTextEdit* textBox_;
};

}  // namespace tovrin
