#pragma once
// The program's message boxes: captioned "提示" unless told otherwise, owned
// by the window they concern, plain text, and Chinese buttons whose marked
// letters answer with Alt: "确定", "是(&Y)", "否(&N)", "取消". Every message
// box of the program is made here, so none shows Qt's own English buttons,
// whether or not Qt's translations are installed.
#include <QMessageBox>
#include <QString>

class QWidget;

// The answer to a question with Cancel; Esc and the close box are Cancel.
enum class Answer { Yes, No, Cancel };

// A box not yet shown, with its standard buttons in Chinese.
QMessageBox* MakeMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                            QMessageBox::StandardButtons buttons, const QString& caption = QString());

// One "确定" button; returns when the user has read it.
void ShowNotice(QWidget* owner, const QString& text, QMessageBox::Icon icon = QMessageBox::Information);

// The same without waiting: the box is shown window-modal and deletes
// itself once answered. objectName lets the caller find it again.
QMessageBox* OpenNotice(QWidget* owner, const QString& text, QMessageBox::Icon icon, const QString& objectName);

// "是(&Y)" and "否(&N)"; true only for Yes. Esc and the close box answer No;
// Enter answers the default.
bool AskYesNo(QWidget* owner, const QString& question, const QString& caption = QString(),
              QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

// "是(&Y)", "否(&N)" and "取消", Yes the default.
Answer AskYesNoCancel(QWidget* owner, const QString& question);
