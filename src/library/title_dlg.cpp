/*
 * Runs a small dialog that edits titleText. The caller sets titleText before the first show, which
 * copies it into the edit box, sizes the window and centres it. OK writes the box back and
 * accepts; Cancel rejects without touching it. Placement is a pure function of the client
 * rectangle, applied again on every resize.
 */
#include "library/title_dlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "controls/button_xp.h"
#include "controls/notice_box.h"

namespace tovrin {
namespace {

// Windows-style edges: right and bottom lie just outside the rectangle.
QRect FromEdges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// QRect's own right() and bottom() give the last pixel inside, one less than these.
int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

}  // namespace

// Label and edit hang from the top left, the buttons from the bottom right, and the edit takes up
// the change in width. For a 500 x 120 client the edit spans x 52 to 495, OK 386 to 436 and Cancel
// 439 to 489.
TitleDlgRects ArrangeTitleDlgRects(const QRect& client) {
  const int left = client.x(), top = client.y();
  const int right = Right(client), bottom = Bottom(client);
  TitleDlgRects r;
  r.label = FromEdges(left + 16, top + 16, left + 46, top + 38);
  r.edit = FromEdges(Right(r.label) + 6, r.label.y() - 4, right - 5, Bottom(r.label));
  r.ok = FromEdges(right - 114, bottom - 36, right - 64, bottom - 14);
  r.cancel = FromEdges(Right(r.ok) + 3, r.ok.y(), Right(r.ok) + 3 + r.ok.width(), Bottom(r.ok));
  return r;
}

CTitleDlg::CTitleDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      label_(new QLabel(QStringLiteral("标题"), this)),
      edit_(new QLineEdit(this)),
      okButton_(new CButtonXP(QStringLiteral("确定"), this)),
      cancelButton_(new CButtonXP(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("132"));
  setWindowTitle(QStringLiteral("请设置文章标题"));
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
  label_->setObjectName(QStringLiteral("1005"));
  edit_->setObjectName(QStringLiteral("1023"));
  okButton_->setObjectName(QStringLiteral("1"));
  cancelButton_->setObjectName(QStringLiteral("2"));
  // Enter in the edit box is OK; a focused button still answers Enter itself.
  okButton_->setDefault(true);
  setTabOrder(edit_, okButton_);
  setTabOrder(okButton_, cancelButton_);
  connect(okButton_, &QPushButton::clicked, this, &CTitleDlg::OnOK);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

CTitleDlg::~CTitleDlg() = default;

void CTitleDlg::showEvent(QShowEvent* event) {
  if (!initialised_) {
    // Only the first show initialises; a later one keeps the size, the place and the typed text.
    initialised_ = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

// The outer size includes whatever frame the window manager has reported so
// far; without one the client area is the whole 500 x 120.
void CTitleDlg::OnInitDialog() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  resize(kOuterWidth - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());
  // The resize event may come later or not at all if the size is unchanged, so the controls are
  // placed here as well.
  ArrangeControls();
  edit_->setText(QString::fromStdString(titleText));
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  QRect over = owner ? owner->frameGeometry() : QRect();
  // Without an owner the dialog is centred on the primary screen's free area.
  if (over.isEmpty() && QGuiApplication::primaryScreen())
    over = QGuiApplication::primaryScreen()->availableGeometry();
  // move() places the frame's corner, hence half the outer size: an owner of 1000 x 800 at 0,0 has
  // its centre at 499,399 and puts the dialog at 249,339.
  move(over.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
  edit_->setFocus();
}

void CTitleDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ArrangeControls();
}

void CTitleDlg::ArrangeControls() {
  const TitleDlgRects r = ArrangeTitleDlgRects(rect());
  label_->setGeometry(r.label);
  edit_->setGeometry(r.edit);
  okButton_->setGeometry(r.ok);
  cancelButton_->setGeometry(r.cancel);
}

void CTitleDlg::OnOK() {
  const QString text = edit_->text();
  // Only a truly empty text is refused; blanks pass. The dialog stays open and the edit box gets
  // the focus back.
  if (text.isEmpty()) {
    ShowNotice(this, QStringLiteral("请输入标题"));
    activateWindow();
    edit_->setFocus();
    return;
  }
  // Stored before accept(), so the caller finds the new title as soon as the dialog ends.
  titleText = text.toStdString();
  accept();
}

}  // namespace tovrin
