/*
 * Paints XP-style buttons into off-screen images and compares pixels with expected colours, so no
 * window is needed. One table of button states drives two checks: which look is chosen, and which
 * border, fill and caption colours that look produces. The remaining tests look at where caption
 * ink lands: centred, cut at the button's edges, or underlined for a mnemonic. They share a paint
 * helper that starts from a loud backdrop and uses a font without antialiasing, which makes exact
 * colour comparison possible.
 */
#include "controls/button_xp_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <ostream>
#include <sstream>

namespace {

// Magenta matches none of the button's colours, so a pixel the painting left alone can be told
// from one it painted.
const QColor kBackdrop{255, 0, 255};

// The six colours differ from one another, so a wrong pixel also shows which entry was used in
// place of the right one.
const ButtonXPColors kColors{
    {51, 153, 255},   // highlight
    {240, 240, 240},  // face
    {105, 105, 105},  // dark shadow
    {160, 160, 160},  // shadow
    {0, 0, 128},      // text
    {109, 109, 109},  // grey text
};

// These fills are derived from kColors through HLS. The face moves 15% of the way to white: 240 +
// 15 * 0.15 = 242.25, cut to 242. The other two start from the highlight colour with its
// saturation lowered and its lightness raised.
const QColor kFace{242, 242, 242};
const QColor kPressedFill{178, 204, 229};
const QColor kHotFill{226, 234, 241};

// Antialiasing would blend caption edges into the fill, and those in-between colours would count
// as mismatches. A size in pixels keeps the glyphs independent of the screen's resolution.
QFont CrispFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The image may be larger than the button, which lets a test look for paint that spilled outside
// the button's rectangle.
QImage Paint(const ButtonXPState& state, const QString& caption, const QSize& image,
             const QRect& button) {
  QImage result(image, QImage::Format_RGB32);
  result.fill(kBackdrop);
  QPainter painter(&result);
  painter.setFont(CrispFont());
  PaintButtonXP(painter, button, state, kColors, caption);
  return result;
}

// One row gives a state, the look it must select and the three colours that look must paint.
struct LookCase {
  const char* name;
  ButtonXPState state;
  ButtonXPLook look;
  QColor border;
  QColor fill;
  QColor caption;
};

// GoogleTest finds this overload through the argument's type and prints the case name on failure
// instead of raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// State fields: disabled, pressed, hovering, focused, isDefault.
const LookCase kLooks[] = {
    {"normal", {}, ButtonXPLook::Normal, {160, 160, 160}, kFace, {0, 0, 128}},
    {"focused", {false, false, false, true, false}, ButtonXPLook::FocusedOrDefault,
     {105, 105, 105}, kFace, {0, 0, 128}},
    {"default_without_focus", {false, false, false, false, true}, ButtonXPLook::FocusedOrDefault,
     {105, 105, 105}, kFace, {0, 0, 128}},
    {"hot", {false, false, true, false, false}, ButtonXPLook::Hot, {51, 153, 255}, kHotFill,
     {0, 0, 0}},
    {"hot_wins_over_focus", {false, false, true, true, true}, ButtonXPLook::Hot, {51, 153, 255},
     kHotFill, {0, 0, 0}},
    {"pressed", {false, true, false, false, false}, ButtonXPLook::Pressed, {51, 153, 255},
     kPressedFill, {240, 240, 240}},
    {"pressed_wins_over_hot", {false, true, true, true, false}, ButtonXPLook::Pressed,
     {51, 153, 255}, kPressedFill, {240, 240, 240}},
    {"disabled", {true, false, false, false, false}, ButtonXPLook::Disabled, {160, 160, 160},
     kFace, {109, 109, 109}},
    {"disabled_never_lights_up", {true, true, true, false, false}, ButtonXPLook::Disabled,
     {160, 160, 160}, kFace, {109, 109, 109}},
    {"disabled_default_keeps_dark_border", {true, false, true, false, true},
     ButtonXPLook::Disabled, {105, 105, 105}, kFace, {109, 109, 109}},
};

class ButtonXPLookTest : public ::testing::TestWithParam<LookCase> {};

// Several states set more than one flag, which pins the precedence: disabled beats pressed,
// pressed beats hot, and hot beats focus or default.
TEST_P(ButtonXPLookTest, ChoosesTheLook) {
  EXPECT_EQ(ButtonXPLookOf(GetParam().state), GetParam().look);
}

// Every pixel is the border on the outermost ring, else the fill, except the
// caption's pixels, which are exactly the caption colour.
TEST_P(ButtonXPLookTest, PaintsBorderFillAndCaption) {
  const LookCase& c = GetParam();
  const QRect button(0, 0, 90, 24);
  const QImage image = Paint(c.state, QStringLiteral("确定"), button.size(), button);
  int captionPixels = 0;
  std::ostringstream firstMismatch;
  int mismatches = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // For the 90 x 24 button the ring is columns 0 and 89 and rows 0 and 23.
      const bool ring = x == 0 || y == 0 || x == button.width() - 1 || y == button.height() - 1;
      const QColor want = ring ? c.border : c.fill;
      const QColor got = image.pixelColor(x, y);
      if (got == want) continue;
      // Caption colour is accepted inside the ring but not on it, so text running over the border
      // counts as a mismatch.
      if (!ring && got == c.caption) {
        ++captionPixels;
        continue;
      }
      // Just the first bad pixel is described; a wrong fill would otherwise produce up to 2160
      // messages.
      if (mismatches++ == 0)
        firstMismatch << "pixel (" << x << ", " << y << ") is " << got.name().toStdString()
                      << ", expected " << want.name().toStdString();
    }
  }
  EXPECT_EQ(mismatches, 0) << firstMismatch.str();
  // Without this lower bound a button with no caption at all would pass, since its pixels would
  // all match border and fill.
  EXPECT_GT(captionPixels, 20);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Looks, ButtonXPLookTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

// Bounding box of the pixels in the caption colour.
QRect CaptionInk(const QImage& image, const QColor& caption) {
  // A default QRect is null, and uniting it with a pixel gives that pixel's rectangle. The result
  // stays empty when no pixel has the colour, which callers check first.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == caption) box |= QRect(x, y, 1, 1);
  return box;
}

// The caption contains a line break, so ink no taller than one font height shows that it was not
// split in two. The tolerances of 3 and 4 pixels allow for glyphs that do not fill their cells
// evenly.
TEST(ButtonXPCaptionTest, CentredBothWaysOnOneLine) {
  const QRect button(0, 0, 200, 40);
  const QImage image = Paint({}, QStringLiteral("确定\n取消"), button.size(), button);
  const QRect ink = CaptionInk(image, kColors.text);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LE(ink.height(), QFontMetrics(CrispFont()).height());
  EXPECT_NEAR(ink.center().x(), 100, 3);
  EXPECT_NEAR(ink.center().y(), 20, 4);
}

TEST(ButtonXPCaptionTest, WiderThanTheButtonIsCutAtItsEdges) {
  const QString caption = QStringLiteral("请设置文章标题请设置文章标题请设置文章标题");
  // The button covers columns 40 to 99 of a 140 pixel wide image, leaving 40 columns of backdrop
  // on either side to catch overflow.
  const QRect button(40, 0, 60, 24);
  const QImage image = Paint({}, caption, QSize(140, 24), button);
  const QRect ink = CaptionInk(image, kColors.text);
  ASSERT_FALSE(ink.isEmpty());
  // Ink must reach column 41 and column 98, the first and last inside the border. Ink on the
  // border itself would move these bounds out to 40 or 99.
  EXPECT_EQ(ink.left(), button.left() + 1) << "runs to the left edge";
  EXPECT_EQ(ink.right(), button.right() - 1) << "runs to the right edge";
  // Columns 39 and 100 are the direct neighbours of the button, where uncut text would show first.
  for (int y = 0; y < 24; ++y) {
    EXPECT_EQ(image.pixelColor(39, y), kBackdrop) << "row " << y;
    EXPECT_EQ(image.pixelColor(100, y), kBackdrop) << "row " << y;
  }
}

// The marked text goes through the button painter, and the shown text is what should be readable
// after the ampersands are handled.
struct MnemonicCase {
  const char* name;
  QString marked;
  QString shown;
  bool underlined;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

const MnemonicCase kMnemonics[] = {
    {"ampersand_hidden_and_underlines", QStringLiteral("是(&Y)"), QStringLiteral("是(Y)"), true},
    {"double_ampersand_shows_one", QStringLiteral("A&&B"), QStringLiteral("A&B"), false},
};

class ButtonXPMnemonicTest : public ::testing::TestWithParam<MnemonicCase> {};

// Against the shown text drawn literally: an underline is the only
// difference, one thin line of extra ink.
TEST_P(ButtonXPMnemonicTest, DrawsLikeThePlainTextPlusAnyUnderline) {
  const QRect button(0, 0, 100, 30);
  const QImage marked = Paint({}, GetParam().marked, button.size(), button);
  // The reference is a button with an empty caption, with the text then drawn over it. The flags
  // leave out Qt::TextShowMnemonic, so an ampersand in the text is drawn as it stands.
  QImage shown = Paint({}, QString(), button.size(), button);
  QPainter painter(&shown);
  painter.setFont(CrispFont());
  painter.setPen(kColors.text);
  painter.drawText(button, Qt::AlignCenter | Qt::TextSingleLine, GetParam().shown);
  painter.end();
  int differing = 0;
  // Grows to the bounding box of the differing pixels.
  QRect band;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x)
      if (marked.pixelColor(x, y) != shown.pixelColor(x, y)) {
        ++differing;
        band |= QRect(x, y, 1, 1);
      }
  if (!GetParam().underlined) {
    EXPECT_EQ(differing, 0);
    return;
  }
  // If hiding the ampersand shifted the letters, the differences would spread over the height of
  // the glyphs and break the two-row limit.
  EXPECT_GT(band.width(), 3);
  EXPECT_LE(band.height(), 2);
  EXPECT_EQ(differing, band.width() * band.height()) << "a solid line";
}

INSTANTIATE_TEST_SUITE_P(Captions, ButtonXPMnemonicTest, ::testing::ValuesIn(kMnemonics),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
