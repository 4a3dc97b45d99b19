/*
 * Builds a fixed-size dialog from a layout given in dialog units, so that it scales with the font.
 * The constructor sets the font, measures it with DialogBaseUnits() and passes every rectangle
 * through DialogUnitsToPixels() before placing a child. The children belong to the dialog and are
 * destroyed with it.
 */
#include "library/about_dlg.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace tovrin {
namespace {

// Rounds to the nearest integer, halves away from zero, with a 64-bit product so that the
// multiplication cannot overflow. For 230 units at base width 7 it computes (1610 + 2) / 4 = 403,
// where the exact value is 402.5.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

QLabel* AddLabel(QDialog* dlg, const QString& text, const QRect& rect) {
  auto* label = new QLabel(text, dlg);
  // Plain text keeps Qt from reading markup into a string that comes from outside, such as the
  // site address.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(rect);
  return label;
}

}  // namespace

QRect DialogUnitsToPixels(const QRect& units, int baseWidth, int baseHeight) {
  return QRect(MulDiv(units.x(), baseWidth, 4), MulDiv(units.y(), baseHeight, 8),
               MulDiv(units.width(), baseWidth, 4), MulDiv(units.height(), baseHeight, 8));
}

void DialogBaseUnits(const QFont& font, int* baseWidth, int* baseHeight) {
  const QFontMetrics metrics(font);
  // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
  // rounds it: 338 pixels give 13, then 7.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  *baseWidth = (letters / 26 + 1) / 2;
  *baseHeight = metrics.height();
}

CAboutDlg::CAboutDlg(const QString& site, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("100"));
  setWindowTitle(QStringLiteral("关于 Tovrin"));
  // Must come before the measuring below, which reads font(); a later change would leave the
  // rectangles sized for the old font.
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 9));
  int bx = 0, by = 0;
  DialogBaseUnits(font(), &bx, &by);
  auto px = [bx, by](int x, int y, int w, int h) { return DialogUnitsToPixels(QRect(x, y, w, h), bx, by); };
  setFixedSize(px(0, 0, 230, 62).size());

  const QRect iconRect = px(14, 14, 20, 20);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  icon->setPixmap(QIcon(QString::fromLatin1(kAppIconPath)).pixmap(iconRect.size()));
  icon->setGeometry(iconRect);
  AddLabel(this, QStringLiteral("Tovrin， Kelvaro"), px(42, 14, 170, 8));
  AddLabel(this, QStringLiteral("官方网站: ") + site, px(42, 27, 163, 8));
  AddLabel(this, QStringLiteral("版权所有 (C) Kelvaro"), px(42, 38, 114, 8));

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  ok->setGeometry(px(173, 41, 50, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tovrin
