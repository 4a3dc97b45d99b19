/*
 * Paints group boxes into an image and reads the result back: the frame's lines, the gap in the
 * top line and the caption's ink. Expected positions are worked out here from font metrics, so
 * they follow whichever font the system supplies. Each test combines a scan of the top line with
 * colour counts or a search for stray pixels, and so covers both what must be drawn and what must
 * not. The cases span the three alignments and disabled, hidden, empty and two-line captions.
 */
#include "controls/sx_group_box_paint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <ostream>

#include "controls/sx_group_box_frame.h"
#include "sx_group_box_pixels.h"

namespace {

// Each role has a colour of its own, all different from the magenta backdrop, so counting a colour
// tells which part was drawn.
const QColor kFrame{128, 128, 128};
const QColor kDisabledFrame{0, 128, 0};
const QColor kText{0, 0, 0};
const QColor kLight{255, 255, 255};
const QColor kShadow{0, 0, 160};
const SxGroupBoxLook kLook{kFrame, kDisabledFrame, kText, kLight, kShadow};

// Both corners are inclusive. In the 200 x 70 image this leaves 10 columns at each side and 5 rows
// above and below, where stray paint would be noticed.
const QRect kOutline(QPoint(10, 5), QPoint(189, 64));
const QString kCaption = QStringLiteral("语音选择");

// The surface's own font is larger than the caption's, so the top edge's
// height shows which of the two placed it.
QFont SurfaceFont() {
  QFont font = CrispGroupFont();
  font.setPixelSize(22);
  return font;
}

QFont CaptionFont() {
  QFont font = CrispGroupFont();
  font.setPixelSize(12);
  return font;
}

// The row of the top line, half the surface font's height below the outline's top: a height of 26
// gives 5 + 13 - 1 = 17.
int LineY() { return kOutline.top() + QFontMetrics(SurfaceFont()).height() / 2 - 1; }
// Measured in the caption's font, with the padding included, because the gap is as wide as the
// padded text.
int PaddedWidth(const QString& caption) {
  return QFontMetrics(CaptionFont()).horizontalAdvance(PaddedCaption(caption));
}

QImage Paint(const QString& caption, const SxGroupBoxState& state) {
  QImage image = GroupBackdrop(200, 70);
  QPainter painter(&image);
  painter.setFont(SurfaceFont());
  PaintSxGroupBox(painter, kOutline, caption, CaptionFont(), state, kLook);
  // The painter enters with the surface font, which places the line, and must leave with it
  // although the caption is drawn in another font.
  EXPECT_EQ(painter.font(), SurfaceFont()) << "the painter's font comes back";
  return image;
}

// Where the caption may draw: its gap, the caption's height about the line,
// one pixel more each way for the embossed copy.
QRect CaptionBox(int x1, int width) {
  const int h = QFontMetrics(CaptionFont()).height();
  return QRect(x1, LineY() - h / 2, width + 1, h + 1);
}

// The expected left end of the gap is a function of the padded width, which is not known until the
// font has been measured.
struct AlignCase {
  const char* name;
  uint32_t alignment;
  int (*x1)(int width);
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

// The centre formula takes the outline's left off and does not add it back: a width of 59 gives
// (189 - 59 - 10) / 2 = 60.
const AlignCase kAlignments[] = {
    {"left_starts_8_right_of_the_left_line", BS_LEFT, [](int) { return kOutline.left() + 8; }},
    {"right_ends_8_left_of_the_right_line", BS_RIGHT,
     [](int w) { return kOutline.right() - 8 - w; }},
    {"centre", BS_CENTER, [](int w) { return (kOutline.right() - w - kOutline.left()) / 2; }},
};

class AlignedCaptionTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignedCaptionTest, OnePixelFrameWithAGapAsWideAsThePaddedCaption) {
  const AlignCase& c = GetParam();
  // The state's fields are, in order, enabled, caption hidden, alignment and margin.
  const QImage image = Paint(kCaption, {true, false, c.alignment, 8});
  const int w = PaddedWidth(kCaption);
  const int x1 = c.x1(w);

  const RowScan top = ScanRow(image, LineY(), kOutline.left(), kOutline.right(), kFrame);
  // Caption ink crossing the line also differs from the frame colour, so gap and text together
  // still read as one opening.
  EXPECT_EQ(top.openings, 1);
  EXPECT_EQ(top.x1, x1);
  EXPECT_EQ(top.x2 - top.x1, w);
  EXPECT_TRUE(SidesAndBottomAre(image, kOutline, LineY(), kFrame));
  EXPECT_GT(CountColour(image, CaptionBox(x1, w), kText), 30) << "the caption is drawn";
  // The gap must show the backdrop between the glyphs, but the box is excluded here, so this
  // covers the area around the caption and inside the frame.
  EXPECT_EQ(StrayPixels(image, kOutline, LineY(), CaptionBox(x1, w)), 0)
      << "nothing but frame and caption; no background";
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignedCaptionTest, ::testing::ValuesIn(kAlignments),
                         [](const auto& info) { return std::string(info.param.name); });

// The bottom-right corner of every pixel of that colour.
QPoint InkEnd(const QImage& image, const QRect& box, const QColor& colour) {
  // The largest x and the largest y are taken separately, so the point need not itself have the
  // colour. It stays (-1, -1) when nothing matches.
  QPoint end(-1, -1);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixelColor(x, y) == colour) end = QPoint(std::max(end.x(), x), std::max(end.y(), y));
  return end;
}

TEST(SxGroupBoxPaintTest, DisabledEmbossesTheCaptionAndUsesTheDisabledFrameColour) {
  const QImage image = Paint(kCaption, {false, false, BS_LEFT, 8});
  const int w = PaddedWidth(kCaption);
  const QRect box = CaptionBox(kOutline.left() + 8, w);

  EXPECT_EQ(CountColour(image, image.rect(), kFrame), 0);
  EXPECT_TRUE(SidesAndBottomAre(image, kOutline, LineY(), kDisabledFrame));
  EXPECT_EQ(ScanRow(image, LineY(), kOutline.left(), kOutline.right(), kDisabledFrame).x2 -
                ScanRow(image, LineY(), kOutline.left(), kOutline.right(), kDisabledFrame).x1,
            w);
  EXPECT_EQ(CountColour(image, box, kText), 0) << "no plain caption";
  EXPECT_GT(CountColour(image, box, kShadow), 30);
  // The bound is lower than for the shadow because the two copies overlap, so part of one hides
  // beneath the other.
  EXPECT_GT(CountColour(image, box, kLight), 10);
  EXPECT_EQ(InkEnd(image, box, kLight), InkEnd(image, box, kShadow) + QPoint(1, 1))
      << "the light copy lies one pixel down and right of the shadow copy";
}

TEST(SxGroupBoxPaintTest, HiddenCaptionKeepsItsGap) {
  const QImage image = Paint(kCaption, {true, true, BS_LEFT, 8});
  const RowScan top = ScanRow(image, LineY(), kOutline.left(), kOutline.right(), kFrame);
  EXPECT_EQ(top.openings, 1);
  EXPECT_EQ(top.x1, kOutline.left() + 8);
  EXPECT_EQ(top.x2 - top.x1, PaddedWidth(kCaption));
  // An empty rectangle contains no point, so any caption ink off the frame's lines would count as
  // stray.
  EXPECT_EQ(StrayPixels(image, kOutline, LineY(), QRect()), 0) << "no caption drawn";
}

TEST(SxGroupBoxPaintTest, EmptyCaptionClosesTheFrame) {
  const QImage image = Paint(QString(), {true, false, BS_CENTER, 8});
  EXPECT_EQ(ScanRow(image, LineY(), kOutline.left(), kOutline.right(), kFrame).openings, 0);
  EXPECT_TRUE(SidesAndBottomAre(image, kOutline, LineY(), kFrame));
  EXPECT_EQ(StrayPixels(image, kOutline, LineY(), QRect()), 0);
}

TEST(SxGroupBoxPaintTest, CaptionStaysOnOneLine) {
  const QString twoLines = QStringLiteral("语音\n速度");
  const QImage image = Paint(twoLines, {true, false, BS_LEFT, 8});
  const int h = QFontMetrics(CaptionFont()).height();
  // One caption height centred on the top line; ink of a second line would fall below it.
  const QRect band(0, LineY() - h / 2, image.width(), h + 1);
  EXPECT_GT(CountColour(image, band, kText), 30);
  // Equal counts for the whole image and the band mean that no text pixel lies outside the band.
  EXPECT_EQ(CountColour(image, image.rect(), kText), CountColour(image, band, kText))
      << "no second line below the edge";
}

}  // namespace
