/*
 * Builds each message box through MakeMessageBox and then shows it in one of two ways. ShowNotice,
 * AskYesNo and AskYesNoCancel run exec, return once the box is answered and delete it on the way
 * out. OpenNotice returns at once and leaves the box to delete itself.
 */
#include "controls/notice_box.h"

#include <QPushButton>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");

void SpeakChinese(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
      {QMessageBox::Ok, "确定"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}, {QMessageBox::Cancel, "取消"}};
  for (const auto& [which, text] : texts)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(text));
}

}  // namespace

QMessageBox* MakeMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                            QMessageBox::StandardButtons buttons, const QString& caption) {
  auto* box = new QMessageBox(icon, caption.isEmpty() ? kCaption : caption, text, buttons, owner);
  // With the default format Qt guesses, and could render a text containing tags as markup.
  box->setTextFormat(Qt::PlainText);
  SpeakChinese(*box);
  return box;
}

void ShowNotice(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
  std::unique_ptr<QMessageBox> box(MakeMessageBox(owner, icon, text, QMessageBox::Ok));
  box->exec();
}

QMessageBox* OpenNotice(QWidget* owner, const QString& text, QMessageBox::Icon icon, const QString& objectName) {
  QMessageBox* box = MakeMessageBox(owner, icon, text, QMessageBox::Ok);
  box->setObjectName(objectName);
  // The returned pointer is valid only until the box closes.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  return box;
}

bool AskYesNo(QWidget* owner, const QString& question, const QString& caption,
              QMessageBox::StandardButton defaultButton) {
  std::unique_ptr<QMessageBox> box(
      MakeMessageBox(owner, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, caption));
  box->setDefaultButton(defaultButton);
  box->setEscapeButton(QMessageBox::No);
  return box->exec() == QMessageBox::Yes;
}

Answer AskYesNoCancel(QWidget* owner, const QString& question) {
  std::unique_ptr<QMessageBox> box(MakeMessageBox(owner, QMessageBox::Question, question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::Cancel);
  switch (box->exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result counts as Cancel, so only a clear Yes or No is acted on.
    default: return Answer::Cancel;
  }
}
