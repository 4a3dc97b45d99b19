#pragma once
// CAboutDlg: the modal About box with the program's icon, name, maker, web
// address and a legal notice; "确定", Esc or the close box end it.

#include <QDialog>
#include <QRect>

class QFont;

namespace tovrin {

// Resource path of the application icon (icon 128).
inline constexpr char kAppIconPath[] = ":/tovrin/icon128.png";

// A rectangle in dialog units turned into pixels for a dialog font: the
// horizontal base is the font's average Latin letter width, the vertical its
// height, as dialog templates measure them.
QRect DialogUnitsToPixels(const QRect& units, int baseWidth, int baseHeight);
void DialogBaseUnits(const QFont& font, int* baseWidth, int* baseHeight);

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  // site: the maker's web address, shown after "官方网站: ".
  CAboutDlg(const QString& site, QWidget* parent);
};

}  // namespace tovrin
