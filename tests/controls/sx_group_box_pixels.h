#pragma once
// Reading a painted group box back from an image: the frame's lines, the gap
// in its top edge and the caption's pixels.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <string>

inline const QColor kGroupBackdrop{255, 0, 255};

QImage GroupBackdrop(int width, int height);

// A font drawn without antialiasing, so caption pixels are exact colours.
QFont CrispGroupFont();

// The runs of row y, from left to right inclusive, that are not `line`.
struct RowScan {
  int openings = 0;  // how many runs
  int x1 = -1;       // the first run: [x1, x2)
  int x2 = -1;
};
RowScan ScanRow(const QImage& image, int y, int left, int right, const QColor& line);

// Whether the left, right and bottom lines of the outline are all `line`
// from row top down.
bool SidesAndBottomAre(const QImage& image, const QRect& outline, int top, const QColor& line);

// Pixels of that colour inside box.
int CountColour(const QImage& image, const QRect& box, const QColor& colour);

// Pixels outside the outline's lines and outside box that are not the backdrop.
int StrayPixels(const QImage& image, const QRect& outline, int lineY, const QRect& box);
