#pragma once
// What a 24-pixel-high CXPButton must show, pixel by pixel, in each look, and a
// comparison of a rendered image against it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <string>

enum class XPLook { Normal, Pressed, Hot, Disabled };

inline constexpr int kButtonHeight = 24;
inline const QColor kBackdrop{255, 0, 255};

// Expected colour of pixel (x, y) without the caption; a disabled button shows the backdrop.
QColor ExpectedPixel(XPLook look, int x, int y, int width);

struct LookReport {
  int mismatches = 0;
  int captionPixels = 0;
  std::string firstMismatch;
};

// Every pixel must be the expected one, except caption pixels inside captionBox,
// which must be exactly captionColor.
LookReport CompareLook(const QImage& image, XPLook look, const QColor& captionColor,
                       const QRect& captionBox);

// A font whose glyphs are drawn without antialiasing, so caption pixels are exact.
QFont CrispFont();

// The columns a centred caption may cover, full height.
QRect CaptionBox(const QFont& font, const QString& caption, int width);

QImage Backdrop(int width, int height = kButtonHeight);
