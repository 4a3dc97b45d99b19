/*
 * Runs a modal list of a book's chapters and turns the user's pick into an index. The constructor
 * adds the rows in the order of the given titles, so a row number is also the chapter's index.
 * Choose runs the dialog and reads the current row after it is accepted; showEvent fits the window
 * to the work area each time it appears.
 */
#include "workspace/chapter_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>

#include "controls/button_xp.h"
#include "controls/screen_fit.h"

namespace tovrin {
namespace {

const QSize kDialogSize(460, 380);

}  // namespace

CChapterDlg::CChapterDlg(const QString& book, const QStringList& chapters, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      list(new QListWidget(this)),
      label_(new QLabel(this)),
      okButton_(new CButtonXP(QStringLiteral("确定"), this)),
      cancelButton_(new CButtonXP(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("ChapterDialog"));
  setWindowTitle(QStringLiteral("选择章节"));
  label_->setText(QStringLiteral("《%1》共有 %2 章，请选择要打开的一章：").arg(book).arg(chapters.size()));
  label_->setWordWrap(true);
  list->setObjectName(QStringLiteral("ChapterList"));
  // Labels count from 1 but rows from 0: the row labelled "3." is row 2, and Choose returns 2.
  for (int i = 0; i < chapters.size(); ++i)
    list->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(chapters[i]));
  list->setCurrentRow(0);
  okButton_->setObjectName(QStringLiteral("1"));
  cancelButton_->setObjectName(QStringLiteral("2"));
  okButton_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  setTabOrder(list, okButton_);
  setTabOrder(okButton_, cancelButton_);

  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
  resize(kDialogSize);
}

void CChapterDlg::showEvent(QShowEvent* event) {
  // size() leaves out the window frame, so the frame is added for both steps. The resize comes
  // first because the final position depends on the new size.
  const QSize frame = WindowFrame(this);
  const QRect work = WorkAreaOf(this);
  resize(FittedClientSize(size() + frame, frame, work));
  QDialog::showEvent(event);
  move(KeptInside(pos(), size() + frame, work));
  list->setFocus();
}

std::optional<int> CChapterDlg::Choose() {
  // An empty list has no current row (-1), so accepting it counts as no choice.
  if (exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return list->currentRow();
}

}  // namespace tovrin
