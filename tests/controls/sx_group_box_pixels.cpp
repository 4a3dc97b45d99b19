/*
 * Reads painted group boxes back pixel by pixel for the tests, comparing exact colours. That works
 * because the font is drawn without antialiasing and the backdrop is a colour of its own.
 */
#include "sx_group_box_pixels.h"

QImage GroupBackdrop(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kGroupBackdrop);
  return image;
}

QFont CrispGroupFont() {
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Columns 0 to 9 with the line missing at 3, 4 and 5 give one opening with x1 = 3 and x2 = 6. A
// closed line leaves both ends at -1.
RowScan ScanRow(const QImage& image, int y, int left, int right, const QColor& line) {
  RowScan scan;
  bool inRun = false;
  // Runs one step past the right end, where open is false, so that a run touching the end is
  // closed as well.
  for (int x = left; x <= right + 1; ++x) {
    const bool open = x <= right && image.pixelColor(x, y) != line;
    // The counter goes up at the start of each run, but x1 is stored just for the first.
    if (open && !inRun && ++scan.openings == 1) scan.x1 = x;
    if (!open && inRun && scan.openings == 1) scan.x2 = x;
    inRun = open;
  }
  return scan;
}

bool SidesAndBottomAre(const QImage& image, const QRect& outline, int top, const QColor& line) {
  for (int y = top; y <= outline.bottom(); ++y)
    if (image.pixelColor(outline.left(), y) != line || image.pixelColor(outline.right(), y) != line)
      return false;
  for (int x = outline.left(); x <= outline.right(); ++x)
    if (image.pixelColor(x, outline.bottom()) != line) return false;
  return true;
}

int CountColour(const QImage& image, const QRect& box, const QColor& colour) {
  int n = 0;
  // Clipping keeps pixelColor() inside the image when the box reaches past its edge.
  const QRect inside = box & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

int StrayPixels(const QImage& image, const QRect& outline, int lineY, const QRect& box) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The whole top row between the sides is exempt, gap included, so ScanRow has to check that
      // row.
      const bool onLine =
          (y == lineY || y == outline.bottom()) && x >= outline.left() && x <= outline.right();
      const bool onSide =
          (x == outline.left() || x == outline.right()) && y >= lineY && y <= outline.bottom();
      if (onLine || onSide || box.contains(x, y)) continue;
      if (image.pixelColor(x, y) != kGroupBackdrop) ++n;
    }
  }
  return n;
}
