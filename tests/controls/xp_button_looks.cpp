/*
 * Works out the colour of a pixel from its position and look, using literal numbers rather than
 * the gradient code under test. ExpectedPixel settles the backdrop, corners and border first, then
 * hands the inside to a bevel over a body gradient or to the two hot gradients. CompareLook walks
 * an image against that answer and sets caption pixels apart. The font, caption box and backdrop
 * helpers give tests the same conditions the comparison assumes.
 */
#include "xp_button_looks.h"

#include <QApplication>
#include <QFontMetrics>
#include <sstream>

namespace {

const QColor kBorder{0, 64, 128};
const QColor kLightEdge{230, 230, 230};
const QColor kDarkEdge{128, 128, 128};

// QColor does not wrap channels, so the row ranges must keep results within 0..255; normal row 23
// gives 245 - 230 = 15 for red.
QColor Minus(QColor first, int n, int dr, int dg, int db) {
  return QColor(first.red() - n * dr, first.green() - n * dg, first.blue() - n * db);
}

// Body gradient rows as the whole button shows them before any frame.
QColor NormalBody(int y) { return Minus(QColor(245, 250, 255), y, 10, 5, 0); }
QColor PressedBody(int y) { return Minus(QColor(10, 133, 255), y, -10, -5, 0); }
// The frame gradient starts at row 1, inside the border, hence y - 1; row 22 gives green 216 - 21
// * 4 = 132.
QColor HotFrame(int y) { return Minus(QColor(255, 216, 176), y - 1, 0, 4, 4); }
// Starts at row 3 and ends at row 20, where red is 244 - 17 * 11 = 57.
QColor HotInner(int y) { return Minus(QColor(244, 250, 255), y - 3, 11, 5, 0); }

bool IsCorner(int x, int y, int w) {
  return (x == 0 || x == w - 1) && (y == 0 || y == kButtonHeight - 1);
}

bool OnBorder(int x, int y, int w) {
  return x == 0 || x == w - 1 || y == 0 || y == kButtonHeight - 1;
}

// The bevel sits on the rectangle 1..w-2 x 1..22.
QColor Bevel(int x, int y, int w, const QColor& topLeft, const QColor& bottomRight, bool* on) {
  *on = true;
  // Tested before the top-left edge, so the shared corners (w-2, 1) and (1, 22) take the
  // bottom-right colour.
  if (x == w - 2 || y == kButtonHeight - 2) return bottomRight;
  if (x == 1 || y == 1) return topLeft;
  *on = false;
  return {};
}

QColor Framed(int x, int y, int w, QColor body, const QColor& topLeft) {
  bool onBevel = false;
  const QColor bevel = Bevel(x, y, w, topLeft, kDarkEdge, &onBevel);
  return onBevel ? bevel : body;
}

QColor HotPixel(int x, int y, int w) {
  const bool inner = x >= 3 && x <= w - 4 && y >= 3 && y <= kButtonHeight - 4;
  return inner ? HotInner(y) : HotFrame(y);
}

std::string Describe(int x, int y, QColor got, QColor want) {
  std::ostringstream out;
  out << "pixel (" << x << ", " << y << ") is " << got.name().toStdString() << ", expected "
      << want.name().toStdString();
  return out.str();
}

}  // namespace

QColor ExpectedPixel(XPLook look, int x, int y, int width) {
  if (look == XPLook::Disabled) return kBackdrop;
  // Corners are left out of the border and show the body gradient; a hot button has the normal
  // body there.
  if (IsCorner(x, y, width)) return look == XPLook::Pressed ? PressedBody(y) : NormalBody(y);
  if (OnBorder(x, y, width)) return kBorder;
  switch (look) {
    case XPLook::Pressed: return Framed(x, y, width, PressedBody(y), kDarkEdge);
    case XPLook::Hot: return HotPixel(x, y, width);
    default: return Framed(x, y, width, NormalBody(y), kLightEdge);
  }
}

LookReport CompareLook(const QImage& image, XPLook look, const QColor& captionColor,
                       const QRect& captionBox) {
  LookReport report;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor got = image.pixelColor(x, y);
      const QColor want = ExpectedPixel(look, x, y, image.width());
      // A caption pixel that equals the expected background stops here and is not counted as
      // caption.
      if (got.rgb() == want.rgb()) continue;
      if (captionBox.contains(x, y) && got.rgb() == captionColor.rgb()) {
        ++report.captionPixels;
        continue;
      }
      if (report.mismatches++ == 0) report.firstMismatch = Describe(x, y, got, want);
    }
  }
  return report;
}

QFont CrispFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QRect CaptionBox(const QFont& font, const QString& caption, int width) {
  // Two spare pixels on either side: an advance of 24 in a width of 60 gives a 28-pixel box
  // starting at column 16.
  const int advance = QFontMetrics(font).horizontalAdvance(caption) + 4;
  return QRect((width - advance) / 2, 0, advance, kButtonHeight);
}

QImage Backdrop(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kBackdrop);
  return image;
}
