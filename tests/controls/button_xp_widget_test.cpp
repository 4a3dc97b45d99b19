/*
 * Drives real button widgets in a shown dialog and checks how mouse, focus, default, disabled and
 * shortcut handling change what they display. The fixture holds two buttons: cancel is the one
 * examined, while ok mostly serves to hold the focus elsewhere. Mouse events enter through the
 * dialog's window, and results are read from a grab of the button, its hover state, a paint
 * counter or a click signal. Tests that need focus or shortcuts are skipped when the window cannot
 * be made active.
 */
#include "controls/button_xp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>

#include "widget_events.h"
#include "window_activation.h"

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 24;

// Setting a role without a group changes every group, so the disabled text colour has to be set
// after the general one or it would be overwritten.
QPalette TestPalette() {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Highlight, QColor(51, 153, 255));
  palette.setColor(QPalette::Button, QColor(240, 240, 240));
  palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
  palette.setColor(QPalette::Dark, QColor(160, 160, 160));
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(109, 109, 109));
  return palette;
}

// Two buttons in a dialog, as the small dialogs have them; the window sits at
// the top left of the screen, away from the X pointer in the middle of it.
class ButtonXPWidgetTest : public ::testing::Test {
public:
  // The dialog is the buttons' parent and deletes them. The window must be exposed before it is
  // activated and before the pointer is moved, and the paint counter is attached last.
  void SetUp() override {
    dialog.setGeometry(0, 0, 300, 100);
    dialog.setPalette(TestPalette());
    ok = new CButtonXP(QStringLiteral("确定"), &dialog);
    ok->setGeometry(20, 40, kWidth, kHeight);
    cancel = new CButtonXP(QStringLiteral("取消"), &dialog);
    cancel->setGeometry(150, 40, kWidth, kHeight);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    active = tovrin::test::ActivateWindow(&dialog);
    MoveOutside();
    cancel->installEventFilter(&counter);
  }

  // Maps a column of cancel, at half its height, to dialog coordinates: x = 10 gives (150 + 10, 40
  // + 12) = (160, 52).
  QPoint InCancel(int x) const { return cancel->mapTo(&dialog, QPoint(x, kHeight / 2)); }

  // Mouse input goes through the window, as from the X server, so that Qt
  // dispatches enter and leave to the buttons.
  void MoveInside(int x) {
    QTest::mouseMove(dialog.windowHandle(), InCancel(x));
    Settle();
  }

  // Point (5, 5) is clear of both buttons, which begin at row 40.
  void MoveOutside() {
    QTest::mouseMove(dialog.windowHandle(), QPoint(5, 5));
    Settle();
  }

  // Border and fill as the button shows them: a corner and the middle of the
  // left edge of its inside, clear of the caption.
  std::pair<QColor, QColor> BorderAndFill() {
    // A grab renders the button afresh, so the test that counts paints reads hover() instead of
    // calling this.
    const QImage image = cancel->grab().toImage();
    return {image.pixelColor(0, 0), image.pixelColor(3, kHeight / 2)};
  }

  QDialog dialog;
  bool active = false;  // focus and shortcuts need it
  CButtonXP* ok = nullptr;
  CButtonXP* cancel = nullptr;
  PaintCounter counter;
};

// The arrange step receives the fixture itself, which is why the fixture's members are public.
struct StateCase {
  const char* name;
  std::function<void(ButtonXPWidgetTest&)> arrange;
  QColor border;
  QColor fill;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ButtonXPStateTest : public ButtonXPWidgetTest,
                          public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonXPStateTest, ShowsTheLookOfItsState) {
  // Without an active window setFocus() does not give a button the focus, and the expected borders
  // would not appear.
  if (!active) GTEST_SKIP() << "another program holds the display's active window";
  GetParam().arrange(*this);
  Settle();
  const auto [border, fill] = BorderAndFill();
  EXPECT_EQ(border, GetParam().border);
  EXPECT_EQ(fill, GetParam().fill);
}

const QColor kFace{242, 242, 242};

// Most rows first give ok the focus, because a focused cancel would show the dark 105 border and
// hide what the row is after.
const StateCase kStates[] = {
    {"normal", [](ButtonXPWidgetTest& t) { t.ok->setFocus(); }, {160, 160, 160}, kFace},
    {"focused", [](ButtonXPWidgetTest& t) { t.cancel->setFocus(); }, {105, 105, 105}, kFace},
    {"default_without_focus",
     [](ButtonXPWidgetTest& t) {
       t.ok->setFocus();
       // Made default after the focus has moved, because in a QDialog a push button that gains the
       // focus can take the default over.
       t.cancel->setDefault(true);
     },
     {105, 105, 105}, kFace},
    {"mouse_over",
     [](ButtonXPWidgetTest& t) {
       t.ok->setFocus();
       t.MoveInside(10);
     },
     {51, 153, 255}, {226, 234, 241}},
    {"down_under_mouse",
     [](ButtonXPWidgetTest& t) {
       t.MoveInside(10);
       // Focus does not matter in this row, since the pressed look wins over hot and focused.
       t.cancel->setDown(true);
     },
     {51, 153, 255}, {178, 204, 229}},
    {"left_again",
     [](ButtonXPWidgetTest& t) {
       t.ok->setFocus();
       t.MoveInside(10);
       // Entering and then leaving must end in the normal colours, so a hover flag that stuck
       // would show up here.
       t.MoveOutside();
     },
     {160, 160, 160}, kFace},
    {"disabled_under_mouse",
     [](ButtonXPWidgetTest& t) {
       t.ok->setFocus();
       // Disabled before the pointer arrives, so the row checks that entering a disabled button
       // does not light it up.
       t.cancel->setEnabled(false);
       t.MoveInside(10);
     },
     {160, 160, 160}, kFace},
};

INSTANTIATE_TEST_SUITE_P(States, ButtonXPStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonXPWidgetTest, EnterAndLeaveRepaintOnceEachAndMovingInsideNever) {
  ok->setFocus();  // a change of focus would repaint the button
  Settle();
  // Reset after the focus change has settled, so the counts below come from the pointer alone: 1
  // after entering, still 1 after four moves inside, 2 after leaving.
  counter.paints = 0;
  MoveInside(10);
  EXPECT_TRUE(cancel->hover().hovering);
  EXPECT_EQ(counter.paints, 1) << "entering";
  for (const int x : {20, 40, 60, 80}) MoveInside(x);
  EXPECT_EQ(counter.paints, 1) << "moving inside";
  MoveOutside();
  EXPECT_FALSE(cancel->hover().hovering);
  EXPECT_EQ(counter.paints, 2) << "leaving";
}

TEST_F(ButtonXPWidgetTest, ReleasedUnderTheMouseShowsTheHotLook) {
  ok->setFocus();
  MoveInside(10);
  // The spy has to exist before the press, as it records just the signals sent after its creation.
  QSignalSpy clicked(cancel, &QPushButton::clicked);
  QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, InCancel(10));
  Settle();
  EXPECT_EQ(BorderAndFill().second, QColor(178, 204, 229)) << "pressed";
  QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, InCancel(10));
  Settle();
  EXPECT_EQ(clicked.count(), 1);
  // The pointer is still over the button, so after the release the hot fill must return even if
  // the click gave it the focus.
  EXPECT_EQ(BorderAndFill().second, QColor(226, 234, 241)) << "released";
}

TEST_F(ButtonXPWidgetTest, AltAndTheMarkedLetterClicksIt) {
  cancel->setText(QStringLiteral("否(&N)"));
  QSignalSpy clicked(cancel, &QPushButton::clicked);
  // Activation is tried again here because Qt matches shortcuts against the active window.
  if (!tovrin::test::ActivateWindow(&dialog)) GTEST_SKIP() << "another program holds the active window";
  QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
  // A shortcut presses the button and releases it a moment later.
  EXPECT_TRUE(clicked.count() == 1 || clicked.wait(2000));
  // Checked again after the wait, which returns at the first signal and would accept more than one
  // click.
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
