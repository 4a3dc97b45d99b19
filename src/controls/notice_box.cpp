#include "controls/notice_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("提示");

}  // namespace

void ShowNotice(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Information, kCaption, text, QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
}

bool AskYesNo(QWidget* owner, const QString& question) {
  QMessageBox box(QMessageBox::Question, kCaption, question, QMessageBox::Yes | QMessageBox::No,
                  owner);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
