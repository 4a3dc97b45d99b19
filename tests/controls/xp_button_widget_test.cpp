/*
 * Drives a real button inside a shown window and checks its painting, hover state and clicks. The
 * fixture builds the window, parks the pointer outside the button and then starts counting paints.
 * Tests send mouse input through the window, let events settle, and read the hovering flag, the
 * paint count or a rendered image. Rendered images go to the same pixel comparison that the
 * painter tests use. The parameterised suites derive from the fixture, so their cases start from
 * this state too.
 */
#include "controls/xp_button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>

#include "widget_events.h"
#include "xp_button_looks.h"

namespace {

constexpr int kWidth = 133;

// The members are public because the lambdas in the state table call MoveInside and MoveOutside
// from outside the class.
class XPButtonWidgetTest : public ::testing::Test {
public:
  void SetUp() override {
    // Top-left of the screen, away from the X pointer in the middle of it.
    window.setGeometry(0, 0, 300, 100);
    // The window is the parent and deletes the button, so the fixture holds a plain pointer.
    button = new CXPButton(QStringLiteral("设置"), &window);
    button->setGeometry(50, 40, kWidth, kButtonHeight);
    button->setFont(CrispFont());
    window.show();
    // Input and paint events need an exposed window; a fatal failure here keeps the test body from
    // running without one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MoveOutside();
    // Installed after the first paints have settled, so that showing the window is not counted.
    button->installEventFilter(&counter);
  }

  QImage Render() {
    QImage image = Backdrop(kWidth);
    // DrawChildren without DrawWindowBackground leaves the backdrop in place wherever the button
    // paints nothing, which is what the disabled look expects.
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  LookReport Look(XPLook look, const QColor& caption) {
    // Measures the caption with CrispFont, the font SetUp gave the button, so a test that changes
    // the button's font cannot use this helper as it stands.
    return CompareLook(Render(), look, caption, CaptionBox(CrispFont(), button->text(), kWidth));
  }

  // Mouse input goes through the window, as from the X server, so that Qt
  // dispatches enter and leave to the button.
  QPoint InButton(int x) const { return button->mapTo(&window, QPoint(x, kButtonHeight / 2)); }

  void MoveInside(int x) {
    QTest::mouseMove(window.windowHandle(), InButton(x));
    Settle();
  }

  void MoveOutside() {
    QTest::mouseMove(window.windowHandle(), QPoint(5, 5));
    Settle();
  }

  QWidget window;
  CXPButton* button = nullptr;
  PaintCounter counter;
};

TEST_F(XPButtonWidgetTest, StartsWithItsOwnPalette) {
  const CXPButton b(QStringLiteral("帮助"));
  EXPECT_EQ(b.hovering, 0);
  EXPECT_EQ(b.text(), QStringLiteral("帮助"));
  const std::pair<const char*, std::pair<QColor, QColor>> colours[] = {
      {"borderColor", {b.borderColor, QColor(0, 64, 128)}},
      {"hoverColor", {b.hoverColor, QColor(255, 120, 80)}},
      {"hoverTextColor", {b.hoverTextColor, QColor(255, 255, 0)}},
      {"normalTextColor", {b.normalTextColor, QColor(0, 0, 0)}},
      {"pressedTextColor", {b.pressedTextColor, QColor(255, 255, 0)}},
      {"lightEdgeColor", {b.lightEdgeColor, QColor(230, 230, 230)}},
      {"darkEdgeColor", {b.darkEdgeColor, QColor(128, 128, 128)}},
      {"gradientLightColor", {b.gradientLightColor, QColor(255, 255, 255)}},
      {"gradientDarkColor", {b.gradientDarkColor, QColor(0, 128, 255)}},
  };
  // The name is printed on failure, since a pair of colours alone would not tell which member
  // differs.
  for (const auto& [name, pair] : colours) EXPECT_EQ(pair.first, pair.second) << name;
}

struct StateCase {
  const char* name;
  // Receives both the fixture, for moving the mouse, and the button, for setting its state
  // directly.
  std::function<void(XPButtonWidgetTest&, CXPButton&)> arrange;
  XPLook look;
  QColor caption;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class WidgetLookTest : public XPButtonWidgetTest,
                       public ::testing::WithParamInterface<StateCase> {};

TEST_P(WidgetLookTest, PaintsTheLookOfItsState) {
  // No settling is needed after a direct state change such as setDown, because render paints
  // synchronously from the current state.
  GetParam().arrange(*this, *button);
  const LookReport report = Look(GetParam().look, GetParam().caption);
  EXPECT_EQ(report.mismatches, 0) << report.firstMismatch;
  EXPECT_GT(report.captionPixels, 20);
}

const StateCase kStates[] = {
    {"normal", [](XPButtonWidgetTest&, CXPButton&) {}, XPLook::Normal, {0, 0, 0}},
    {"down", [](XPButtonWidgetTest&, CXPButton& b) { b.setDown(true); }, XPLook::Pressed,
     {255, 255, 0}},
    {"mouse_over", [](XPButtonWidgetTest& t, CXPButton&) { t.MoveInside(10); }, XPLook::Hot,
     {255, 255, 0}},
    {"down_under_mouse",
     [](XPButtonWidgetTest& t, CXPButton& b) {
       // Hovering comes first, so the button is both hot and down when it is painted, and down
       // must win.
       t.MoveInside(10);
       b.setDown(true);
     },
     XPLook::Pressed, {255, 255, 0}},
    {"disabled", [](XPButtonWidgetTest&, CXPButton& b) { b.setEnabled(false); },
     XPLook::Disabled, {88, 88, 88}},
    {"disabled_under_mouse",
     [](XPButtonWidgetTest& t, CXPButton& b) {
       // Disabled before the pointer arrives, so the enter event reaches a button that must not
       // become hot.
       b.setEnabled(false);
       t.MoveInside(10);
     },
     XPLook::Disabled, {88, 88, 88}},
    {"focused", [](XPButtonWidgetTest&, CXPButton& b) { b.setFocus(); }, XPLook::Normal,
     {0, 0, 0}},
    {"left_again",
     [](XPButtonWidgetTest& t, CXPButton&) {
       t.MoveInside(10);
       t.MoveOutside();
     },
     XPLook::Normal, {0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(States, WidgetLookTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XPButtonWidgetTest, EnterAndLeaveRepaintOnceEachAndMovingInsideNever) {
  counter.paints = 0;
  MoveInside(10);
  EXPECT_EQ(button->hovering, 1);
  EXPECT_EQ(counter.paints, 1) << "entering";
  // MoveInside settles after each of the five moves, so a repaint asked for by one of them would
  // show up in the count.
  for (const int x : {20, 40, 66, 100, 120}) MoveInside(x);
  EXPECT_EQ(button->hovering, 1);
  EXPECT_EQ(counter.paints, 1) << "moving inside";
  MoveOutside();
  EXPECT_EQ(button->hovering, 0);
  EXPECT_EQ(counter.paints, 2) << "leaving";
}

TEST_F(XPButtonWidgetTest, AfterAClickNotHotUntilTheMouseMovesAgain) {
  MoveInside(10);
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, InButton(10));
  // Checked without settling first: the press itself must already have repainted the button.
  EXPECT_EQ(button->hovering, 0) << "the pressed paint clears it";
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, InButton(10));
  Settle();
  EXPECT_EQ(button->hovering, 0);
  EXPECT_EQ(Look(XPLook::Normal, QColor(0, 0, 0)).mismatches, 0);
  // The pointer goes from column 10 to 12; hovering returns with this move although the pointer
  // never left the button.
  MoveInside(12);
  EXPECT_EQ(button->hovering, 1);
  EXPECT_EQ(Look(XPLook::Hot, QColor(255, 255, 0)).mismatches, 0);
}

TEST_F(XPButtonWidgetTest, DisabledButtonDoesNotLightUp) {
  button->setEnabled(false);
  // Lets the repaint caused by disabling happen before the counter is reset; otherwise it would be
  // taken for a hover repaint.
  Settle();
  counter.paints = 0;
  MoveInside(10);
  MoveInside(30);
  EXPECT_EQ(button->hovering, 0);
  EXPECT_EQ(counter.paints, 0);
  MoveOutside();
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(XPButtonWidgetTest, DisabledShowsWhatLiesBeneathAroundItsCaption) {
  // Giving the window the backdrop colour makes the disabled look comparable: where the button
  // paints nothing, the grabbed image shows kBackdrop.
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, kBackdrop);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  button->setEnabled(false);
  const QImage image = window.grab(button->geometry()).toImage();
  // The comparison takes its width from the image and its rows from a 24-pixel design, so a grab
  // scaled for a high-density display would give meaningless mismatches.
  ASSERT_EQ(image.size(), QSize(kWidth, kButtonHeight));
  const LookReport report = CompareLook(image, XPLook::Disabled, QColor(88, 88, 88),
                                        CaptionBox(CrispFont(), button->text(), kWidth));
  EXPECT_EQ(report.mismatches, 0) << report.firstMismatch;
  EXPECT_GT(report.captionPixels, 20);
}

struct ClickCase {
  const char* name;
  bool enabled;
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public XPButtonWidgetTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, ClickEmitsClickedWhenEnabled) {
  button->setEnabled(GetParam().enabled);
  // The spy must exist before the click, as it records only signals emitted after it connects.
  QSignalSpy spy(button, &QPushButton::clicked);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, InButton(20));
  EXPECT_EQ(spy.count(), GetParam().clicks);
}

const ClickCase kClicks[] = {{"enabled", true, 1}, {"disabled", false, 0}};

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
