/*
 * Tests the group box as a widget: its defaults, the style bits that hide the caption, caption
 * changes, resizing, disabling and clicks on controls beneath it. Most tests render the box onto a
 * known backdrop and measure the frame and caption there. The window fixture shows the box and
 * counts its paint events, which tells a stored change from a repaint.
 */
#include "controls/sx_group_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <ostream>

#include "controls/sx_group_box_paint.h"
#include "sx_group_box_pixels.h"
#include "widget_events.h"

namespace {

const QColor kFrame{128, 128, 128};
const QColor kDisabledFrame{0, 128, 0};

QFont CaptionFont() {
  QFont font = CrispGroupFont();
  font.setPixelSize(12);
  return font;
}

CSxGroupBox* MakeBox(QWidget* parent, const QString& caption, uint32_t style = 0,
                     uint32_t exStyle = 0) {
  // The box belongs to its parent. It carries two fonts: the widget's own, set through setFont(),
  // places the top line, and the member named font draws the caption.
  auto* box = new CSxGroupBox(caption, parent, style, exStyle);
  box->setFont(CrispGroupFont());
  box->font = CaptionFont();
  box->frameColor = kFrame;
  box->disabledFrameColor = kDisabledFrame;
  return box;
}

QImage Render(CSxGroupBox* box) {
  QImage image = GroupBackdrop(box->width(), box->height());
  // The flags leave out DrawWindowBackground, so the backdrop stays visible wherever the box
  // itself paints nothing.
  box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The qualified call is needed because the box's member named font hides QWidget::font().
int LineY(const CSxGroupBox* box) { return QFontMetrics(box->QWidget::font()).height() / 2 - 1; }
int PaddedWidth(const QString& caption) {
  return QFontMetrics(CaptionFont()).horizontalAdvance(PaddedCaption(caption));
}

// The widget's outline: its own last column and row carry the right and bottom lines.
QRect Outline(const CSxGroupBox* box) { return QRect(0, 0, box->width(), box->height()); }

TEST(SxGroupBoxTest, TakesCaptionAlignmentAndColoursAtConstruction) {
  // Declared before the box, so the box is destroyed first and detaches itself from its parent,
  // which would otherwise delete an object on the stack.
  QWidget window;
  CSxGroupBox box(QStringLiteral("语音速度"), &window, BS_RIGHT);
  EXPECT_EQ(box.caption, QStringLiteral("语音速度"));
  EXPECT_EQ(box.alignment, BS_RIGHT);
  EXPECT_EQ(box.frameColor, window.palette().color(QPalette::Dark));
  EXPECT_EQ(box.disabledFrameColor, box.frameColor);
  EXPECT_EQ(box.textColor, QColor(0, 0, 0));
  EXPECT_EQ(box.captionMargin, 8);
  EXPECT_FALSE(box.hideCaption);
  EXPECT_EQ(box.font.family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(box.font.pointSize(), 8);
}

struct ExStyleCase {
  const char* name;
  uint32_t exStyle;
  bool captionShown;
};

void PrintTo(const ExStyleCase& c, std::ostream* os) { *os << c.name; }

// Either bit alone must hide the caption.
const ExStyleCase kExStyles[] = {
    {"plain_shows_the_caption", 0, true},
    {"bit_0x40_hides_it", 0x40, false},
    {"bit_0x80_hides_it", 0x80, false},
};

class HiddenCaptionTest : public ::testing::TestWithParam<ExStyleCase> {};

TEST_P(HiddenCaptionTest, GapStaysCaptionFollowsTheExtendedStyle) {
  QWidget window;
  CSxGroupBox* box = MakeBox(&window, QStringLiteral("语音音量"), 0, GetParam().exStyle);
  box->setGeometry(0, 0, 220, 80);
  const QImage image = Render(box);
  const QRect outline = Outline(box);
  const RowScan top = ScanRow(image, LineY(box), 0, outline.right(), kFrame);
  EXPECT_EQ(top.openings, 1);
  // The gap's width is the same in all three rows, whether or not the caption is drawn.
  EXPECT_EQ(top.x2 - top.x1, PaddedWidth(box->caption));
  EXPECT_EQ(box->hideCaption, !GetParam().captionShown);
  // Both sides are booleans: a shown caption needs more than 30 text pixels, a hidden one must
  // stay at or below that.
  EXPECT_EQ(CountColour(image, image.rect(), box->textColor) > 30, GetParam().captionShown);
}

INSTANTIATE_TEST_SUITE_P(ExStyles, HiddenCaptionTest, ::testing::ValuesIn(kExStyles),
                         [](const auto& info) { return std::string(info.param.name); });

class SxGroupBoxWindowTest : public ::testing::Test {
public:
  // The counter is attached and zeroed after the first show has settled, so the paints it reports
  // come from the test's own steps.
  void SetUp() override {
    window.setGeometry(0, 0, 400, 200);
    box = MakeBox(&window, QStringLiteral("语音选择"));
    box->setGeometry(20, 10, 300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    box->installEventFilter(&counter);
    counter.paints = 0;
  }

  QWidget window;
  CSxGroupBox* box = nullptr;
  PaintCounter counter;
};

TEST_F(SxGroupBoxWindowTest, SetCaptionWithoutRedrawPaintsNothingUntilTheNextPaint) {
  const QString longer = QStringLiteral("正在朗读的语音选择");
  box->SetCaption(longer, false);
  Settle();
  // Checked before Render(), which paints the box itself and would raise the count.
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(box->caption, longer);
  EXPECT_EQ(box->accessibleName(), longer);

  const QImage image = Render(box);
  const RowScan top = ScanRow(image, LineY(box), 0, Outline(box).right(), kFrame);
  EXPECT_EQ(top.x2 - top.x1, PaddedWidth(longer)) << "the next paint shows the new caption";
}

TEST_F(SxGroupBoxWindowTest, SetCaptionWithRedrawRepaints) {
  box->SetCaption(QStringLiteral("语音速度"), true);
  Settle();
  // A lower bound, since the number of paint events one change leads to is not fixed.
  EXPECT_GE(counter.paints, 1);
}

TEST_F(SxGroupBoxWindowTest, EnlargingMovesTheFrameAtTheNextPaint) {
  box->resize(360, 170);
  // The frame rectangle is read after this render, as the box brings it up to date when painting:
  // a width of 360 puts the right line at 359.
  const QImage image = Render(box);
  EXPECT_TRUE(SidesAndBottomAre(image, Outline(box), LineY(box), kFrame));
  EXPECT_EQ(box->frameRect.right(), 359);
  EXPECT_EQ(box->frameRect.bottom(), 169);
}

TEST_F(SxGroupBoxWindowTest, DisabledBoxUsesTheDisabledFrameColour) {
  box->setEnabled(false);
  const QImage image = Render(box);
  EXPECT_TRUE(SidesAndBottomAre(image, Outline(box), LineY(box), kDisabledFrame));
  // A single pixel of the enabled colour would mean that part of the frame ignored the disabled
  // state.
  EXPECT_EQ(CountColour(image, image.rect(), kFrame), 0);
  EXPECT_EQ(CountColour(image, image.rect(), box->textColor), 0) << "embossed, not plain";
}

TEST_F(SxGroupBoxWindowTest, ClicksReachTheControlsInsideTheFrame) {
  auto* button = new QPushButton(QStringLiteral("预听语音"), &window);
  button->setGeometry(60, 50, 100, 28);
  // A child added after its window was shown stays hidden until it is shown itself.
  button->show();
  box->raise();  // the frame lies above the button, as a later sibling would
  Settle();
  QSignalSpy clicked(button, &QPushButton::clicked);
  // Sent to the window, so that Qt picks the receiving widget. Point (100, 64) lies in both the
  // button, columns 60 to 159 and rows 50 to 77, and the raised box, so the click counts just when
  // the box lets it through.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 64));
  Settle();
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
