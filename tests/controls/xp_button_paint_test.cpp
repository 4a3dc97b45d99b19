/*
 * Paints buttons into memory images and checks the pixels, with no widget involved. The look tests
 * pass a rendered image to CompareLook, while the caption tests measure the ink left on a
 * backdrop. The remaining tests call the frame and gradient helpers directly, or paint into
 * rectangles too small for the full design. Images start in the backdrop colour, so an untouched
 * pixel can be told from a painted one.
 */
#include "controls/xp_button_paint.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFontMetrics>
#include <QPainter>

#include "xp_button_looks.h"

namespace {

const XPButtonPalette kPalette{{0, 64, 128},    {255, 120, 80},  {255, 255, 0},
                               {0, 0, 0},       {255, 255, 0},   {230, 230, 230},
                               {128, 128, 128}, {255, 255, 255}, {0, 128, 255}};

// Sets CrispFont on the painter before painting; CaptionBox must be given the same font, or
// caption pixels could fall outside the box and count as mismatches.
QImage Paint(const XPButtonState& state, const QString& caption, int width,
             int height = kButtonHeight) {
  QImage image = Backdrop(width, height);
  QPainter painter(&image);
  painter.setFont(CrispFont());
  PaintXPButton(painter, QRect(0, 0, width, height), state, kPalette, caption);
  return image;
}

struct LookCase {
  const char* name;
  XPButtonState state;
  XPLook look;
  QColor caption;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// The flags act as pressed, disabled and hot, in that order. The combined rows fix the precedence:
// pressed beats disabled, and disabled beats hot.
const LookCase kLooks[] = {
    {"normal", {false, false, false}, XPLook::Normal, {0, 0, 0}},
    {"pressed", {true, false, false}, XPLook::Pressed, {255, 255, 0}},
    {"pressed_wins_over_hot", {true, false, true}, XPLook::Pressed, {255, 255, 0}},
    {"pressed_wins_over_disabled", {true, true, false}, XPLook::Pressed, {255, 255, 0}},
    {"hot", {false, false, true}, XPLook::Hot, {255, 255, 0}},
    {"disabled", {false, true, false}, XPLook::Disabled, {88, 88, 88}},
    {"disabled_never_hot", {false, true, true}, XPLook::Disabled, {88, 88, 88}},
};

class PaintLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(PaintLookTest, EveryPixelMatchesTheLook) {
  const LookCase& c = GetParam();
  for (const QString& caption : {QStringLiteral("设置"), QStringLiteral("开始朗读")}) {
    // One even and one odd width, so centring is checked with both roundings of the leftover
    // space.
    for (const int width : {60, 133}) {
      const QImage image = Paint(c.state, caption, width);
      const LookReport report =
          CompareLook(image, c.look, c.caption, CaptionBox(CrispFont(), caption, width));
      EXPECT_EQ(report.mismatches, 0) << report.firstMismatch << " (width " << width << ")";
      // CompareLook also accepts an image without any caption, so this minimum proves that the
      // text was drawn.
      EXPECT_GT(report.captionPixels, 20) << "width " << width;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, PaintLookTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

// Bounding box of every pixel that is not the backdrop.
QRect Ink(const QImage& image) {
  // Starts as a null rectangle, which a union ignores; an image of pure backdrop therefore yields
  // an empty result.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != kBackdrop) box |= QRect(x, y, 1, 1);
  return box;
}

struct CaptionCase {
  const char* name;
  QString caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

const CaptionCase kCaptions[] = {
    {"short", QStringLiteral("帮助")},
    {"long", QStringLiteral("下载四六级，考研，托福等学习软件")},
    {"line_break_stays_on_one_line", QStringLiteral("开始\n朗读")},
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, CentredOnOneLine) {
  const int width = 300;
  // The disabled look paints no body or border, so the ink is the caption alone. A height of 40
  // puts the middle at row 20.
  const QImage image = Paint({false, true, false}, GetParam().caption, width, 40);
  const QRect ink = Ink(image);
  // The centre of an empty box means nothing, so the test stops here if no text was drawn.
  ASSERT_FALSE(ink.isEmpty());
  // A caption broken at its newline would stack two rows of glyphs and exceed the height of one
  // line.
  EXPECT_LE(ink.height(), QFontMetrics(CrispFont()).height());
  EXPECT_NEAR(ink.center().x(), width / 2, 3);
  EXPECT_NEAR(ink.center().y(), 20, 4);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return std::string(info.param.name); });

// DrawFrame changes the rectangle it is given, moving each side in by one pixel: 50 x 24 at (0, 0)
// becomes 48 x 22 at (1, 1).
TEST(DrawFrameTest, ShrinksTheCallersRectangleByOne) {
  QImage image = Backdrop(50, kButtonHeight);
  QPainter painter(&image);
  QRect r(0, 0, 50, kButtonHeight);
  DrawFrame(painter, r, Qt::white, Qt::black, Qt::blue);
  EXPECT_EQ(r, QRect(1, 1, 48, kButtonHeight - 2));
}

TEST(FillGradientTest, TargetTakesStepsFromReference) {
  QImage image = Backdrop(10, 30);
  QPainter painter(&image);
  // The 24-pixel reference gives a step of (10, 5, 0), while the lines are counted from the
  // target's own top. Row 5 is one step from white and row 7 is three, so red is 255 - 30 = 225.
  // Dividing by the target's height of 3 would give a red step of 85 instead.
  FillGradient(painter, QColor(255, 255, 255), QColor(0, 128, 255), QRect(2, 5, 6, 3),
               QRect(0, 0, 10, 24));
  painter.end();
  EXPECT_EQ(image.pixelColor(2, 5), QColor(245, 250, 255));
  EXPECT_EQ(image.pixelColor(7, 7), QColor(225, 240, 255));
  EXPECT_EQ(image.pixelColor(1, 5), kBackdrop) << "left of the target";
  EXPECT_EQ(image.pixelColor(8, 5), kBackdrop) << "right end excluded";
  EXPECT_EQ(image.pixelColor(2, 8), kBackdrop) << "below the target";
}

struct TinyCase {
  const char* name;
  int width;
  int height;
  QPoint probe;
  QColor expected;
};

void PrintTo(const TinyCase& c, std::ostream* os) { *os << c.name; }

// Too small for the hot inner gradient, or without any height at all.
const TinyCase kTiny[] = {
    {"no_height", 20, 0, {0, 0}, kBackdrop},
    {"no_width", 0, 24, {0, 0}, kBackdrop},
    {"two_high_keeps_its_border", 20, 2, {5, 0}, {0, 64, 128}},
    {"three_high_one_hot_row", 20, 3, {5, 1}, {255, 120, 80}},
};

class TinyTest : public ::testing::TestWithParam<TinyCase> {};

// With a height of 3 one row remains inside the border. Its frame gradient runs from (255, 220,
// 180) over a height of 1, so the step is 100 in green and blue, and the first line already lands
// on the hover colour (255, 120, 80).
TEST_P(TinyTest, HotButtonPaintsWithoutFailing) {
  const TinyCase& c = GetParam();
  // The image keeps its full size whatever the button's size, so the probe is a valid pixel even
  // for an empty rectangle.
  QImage image = Backdrop(20, 24);
  QPainter painter(&image);
  PaintXPButton(painter, QRect(0, 0, c.width, c.height), {false, false, true}, kPalette, "");
  painter.end();
  EXPECT_EQ(image.pixelColor(c.probe), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyTest, ::testing::ValuesIn(kTiny),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
