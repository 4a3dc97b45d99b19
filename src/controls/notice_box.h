#pragma once
// The program's message boxes: captioned "提示", owned by the window they
// concern, with Chinese buttons whose marked letters answer with Alt.
#include <QString>

class QWidget;

// One "确定" button; returns when the user has read it.
void ShowNotice(QWidget* owner, const QString& text);

// "是(&Y)" and "否(&N)"; true only for Yes. Esc and the close box answer No.
bool AskYesNo(QWidget* owner, const QString& question);
