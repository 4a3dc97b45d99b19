// CTextBoxMenu: which right press opens menu 131, and the menu itself.
#include "workspace/text_box_menu.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>

namespace tovrin {
namespace {

QAction* AddCommand(QMenu& menu, int id, const char* caption) {
  QAction* action = menu.addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::number(id));
  return action;
}

bool ByRightPress(QEvent* event) {
  return static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
         (QGuiApplication::mouseButtons() & Qt::RightButton);
}

}  // namespace

CTextBoxMenu::CTextBoxMenu(QWidget* workspace, QTextEdit* textBox) : workspace_(workspace), textBox_(textBox) {}

// Qt gives a clicked widget the focus before the press reaches any filter:
// remember when that focus came from the text box, so the press still counts
// as made while the text box had the focus, and when it came to the text
// box with the press, so the press counts as made while it did not.
void CTextBoxMenu::NoteFocus(QObject* watched, QEvent* event) {
  if (watched != textBox_) return;
  if (event->type() == QEvent::FocusOut) lostFocusToRightPress_ = ByRightPress(event);
  if (event->type() == QEvent::FocusIn) gotFocusFromRightPress_ = ByRightPress(event);
}

bool CTextBoxMenu::PreTranslateMessage(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::ContextMenu) return false;
  const bool press = type == QEvent::MouseButtonPress;
  const bool focusTakenByPress = press && lostFocusToRightPress_;
  // A press the text box ignores is handed on to its parents as a new event
  // of the same time stamp, which must count as the same press.
  if (press && gotFocusFromRightPress_) pressThatGaveFocus_ = static_cast<QMouseEvent*>(event)->timestamp();
  const bool focusGivenByPress = press && pressThatGaveFocus_ == static_cast<QMouseEvent*>(event)->timestamp();
  if (press) lostFocusToRightPress_ = gotFocusFromRightPress_ = false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !(widget == workspace_ || workspace_->isAncestorOf(widget))) return false;
  const bool textBoxFocused = (textBox_->hasFocus() && !focusGivenByPress) || focusTakenByPress;
  if (type == QEvent::ContextMenu) return textBoxFocused;  // already handled at the press
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::RightButton) return false;
  const QPoint screenPos = mouse->globalPosition().toPoint();
  if (textBoxFocused) {
    textBox_->setFocus(Qt::OtherFocusReason);
    ShowMenu(screenPos);
    return true;
  }
  // Only a press on the background itself: one that a control left unused
  // comes up here too.
  if (widget == workspace_ && !workspace_->childAt(mouse->position().toPoint())) {
    emit systemMenuRequested(screenPos);
    return true;
  }
  return false;
}

void CTextBoxMenu::ShowMenu(const QPoint& screenPos) {
  QMenu menu(workspace_);
  menu.setObjectName(QStringLiteral("131"));
  QAction* cutAction = AddCommand(menu, 32771, "剪切");
  QAction* copyAction = AddCommand(menu, 32772, "复制");
  QAction* pasteAction = AddCommand(menu, 32773, "粘贴");
  menu.addSeparator();
  QAction* readWordAction = AddCommand(menu, 32777, "朗读单词");
  QAction* readFromHereAction = AddCommand(menu, 32774, "从这里开始朗读");
  QAction* correctAction = AddCommand(menu, 32790, "纠正发音…");
  QAction* lookUpAction = AddCommand(menu, 32791, "查词");
  const bool empty = !textBox_->textCursor().hasSelection();
  cutAction->setEnabled(!empty);
  copyAction->setEnabled(!empty);
  connect(cutAction, &QAction::triggered, this, &CTextBoxMenu::cut);
  connect(copyAction, &QAction::triggered, this, &CTextBoxMenu::copy);
  connect(pasteAction, &QAction::triggered, this, &CTextBoxMenu::paste);
  connect(readWordAction, &QAction::triggered, this, &CTextBoxMenu::readWord);
  connect(readFromHereAction, &QAction::triggered, this, &CTextBoxMenu::readFromHere);
  connect(lookUpAction, &QAction::triggered, this, &CTextBoxMenu::lookUpWord);
  connect(correctAction, &QAction::triggered, this, &CTextBoxMenu::correctPronunciation);
  menu.addSeparator();
  connect(AddCommand(menu, 32785, "打开文件…"), &QAction::triggered, this, &CTextBoxMenu::openFile);
  menu.exec(screenPos);
}

}  // namespace tovrin
