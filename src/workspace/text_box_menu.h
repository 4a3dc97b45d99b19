#pragma once
// The text box's context menu (menu 131): shown at a right press anywhere in
// the workspace while the text box holds the keyboard focus; a press that
// only now gives the text box the focus opens nothing. The press is
// consumed, so it never moves the caret or the selection. A right press on
// the workspace's own background otherwise asks for the window menu.
//
// Its narrow view of the workspace: the workspace itself (where a press
// falls) and the text box; the commands go out as signals.

#include <QObject>
#include <QPoint>

#include <optional>

class QEvent;
class QTextEdit;
class QWidget;

namespace tovrin {

class CTextBoxMenu : public QObject {
  Q_OBJECT
 public:
  CTextBoxMenu(QWidget* workspace, QTextEdit* textBox);

  // Notes how the text box gained or lost the focus; call it for every
  // event before PreTranslateMessage.
  void NoteFocus(QObject* watched, QEvent* event);
  // The right press consumed for the menu (or for the window menu).
  bool PreTranslateMessage(QObject* watched, QEvent* event);

 signals:
  void cut();
  void copy();
  void paste();
  void readWord();
  void lookUpWord();
  void readFromHere();
  void openFile();
  void correctPronunciation();
  // A right press on the workspace's own background while the text box does
  // not hold the focus.
  void systemMenuRequested(const QPoint& screenPos);

 private:
  void ShowMenu(const QPoint& screenPos);

  QWidget* workspace_;
  QTextEdit* textBox_;
  // Set when a right press took the focus from the text box, or gave it to
  // the text box, before the press itself reached the filter.
  bool lostFocusToRightPress_ = false;
  bool gotFocusFromRightPress_ = false;
  std::optional<quint64> pressThatGaveFocus_;  // its time stamp
};

}  // namespace tovrin
