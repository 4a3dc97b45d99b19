// The text box's context menu (menu 131): shown at a right press anywhere in
// the workspace while the text box holds the keyboard focus; a press that
// only now gives the text box the focus opens nothing. The press is
// consumed, so it never moves the caret or the selection.
#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>

#include "workspace/machine_read_dlg.h"

namespace tovrin {
namespace {

QAction* AddCommand(QMenu& menu, int id, const char* caption) {
  QAction* action = menu.addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::number(id));
  return action;
}

}  // namespace

bool CMachineReadDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textBox && event->type() == QEvent::FocusOut) NoteTextBoxFocusOut(event);
  if (watched == textBox && event->type() == QEvent::FocusIn) NoteTextBoxFocusIn(event);
  HideHintOnInput(watched, event);
  if (PreTranslateMessage(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

// Qt gives a clicked widget the focus before the press reaches any filter;
// remember when that focus came from the text box, so the press still counts
// as made while the text box had the focus.
void CMachineReadDlg::NoteTextBoxFocusOut(QEvent* event) {
  const auto* focus = static_cast<QFocusEvent*>(event);
  textBoxLostFocusToRightPress_ = focus->reason() == Qt::MouseFocusReason &&
                                  (QGuiApplication::mouseButtons() & Qt::RightButton);
}

// ... and when the focus came to the text box with the press, the press
// counts as made while the text box did not have it.
void CMachineReadDlg::NoteTextBoxFocusIn(QEvent* event) {
  const auto* focus = static_cast<QFocusEvent*>(event);
  textBoxGotFocusFromRightPress_ = focus->reason() == Qt::MouseFocusReason &&
                                   (QGuiApplication::mouseButtons() & Qt::RightButton);
}

bool CMachineReadDlg::PreTranslateMessage(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::ContextMenu) return false;
  const bool press = type == QEvent::MouseButtonPress;
  const bool focusTakenByPress = press && textBoxLostFocusToRightPress_;
  // A press the text box ignores is handed on to its parents as a new event
  // of the same time stamp, which must count as the same press.
  if (press && textBoxGotFocusFromRightPress_)
    pressThatGaveFocus_ = static_cast<QMouseEvent*>(event)->timestamp();
  const bool focusGivenByPress =
      press && pressThatGaveFocus_ == static_cast<QMouseEvent*>(event)->timestamp();
  if (press) textBoxLostFocusToRightPress_ = textBoxGotFocusFromRightPress_ = false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !(widget == this || isAncestorOf(widget))) return false;
  const bool textBoxFocused = (textBox->hasFocus() && !focusGivenByPress) || focusTakenByPress;
  if (type == QEvent::ContextMenu) return textBoxFocused;  // already handled at the press
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::RightButton) return false;
  const QPoint screenPos = mouse->globalPosition().toPoint();
  if (textBoxFocused) {
    textBox->setFocus(Qt::OtherFocusReason);
    ShowTextBoxMenu(screenPos);
    return true;
  }
  // Only a press on the background itself: one that a control left unused
  // comes up here too.
  if (widget == this && !childAt(mouse->position().toPoint())) {
    emit systemMenuRequested(screenPos);
    return true;
  }
  return false;
}

void CMachineReadDlg::ShowTextBoxMenu(const QPoint& screenPos) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("131"));
  QAction* cut = AddCommand(menu, 32771, "剪切");
  QAction* copy = AddCommand(menu, 32772, "复制");
  QAction* paste = AddCommand(menu, 32773, "粘贴");
  menu.addSeparator();
  QAction* readWord = AddCommand(menu, 32777, "朗读单词");
  QAction* readFromHere = AddCommand(menu, 32774, "从这里开始朗读");
  const bool empty = !textBox->textCursor().hasSelection();
  cut->setEnabled(!empty);
  copy->setEnabled(!empty);
  connect(cut, &QAction::triggered, this, &CMachineReadDlg::OnEditCut);
  connect(copy, &QAction::triggered, this, &CMachineReadDlg::OnEditCopy);
  connect(paste, &QAction::triggered, this, &CMachineReadDlg::OnEditPaste);
  connect(readWord, &QAction::triggered, this, &CMachineReadDlg::OnReadWord);
  connect(readFromHere, &QAction::triggered, this, &CMachineReadDlg::OnReadFromHere);
  menu.exec(screenPos);
}

}  // namespace tovrin
