/*
 * Tests a dialog that asks for a title: first the placing of its controls as plain arithmetic on
 * rectangles, then the real window driven by clicks and keys. A test sets the title, shows the
 * dialog without blocking, edits the text and answers through one of the small helper functions.
 * It then reads the result and titleText from the dialog, which change only by an accepted answer.
 * The helpers are stored in the case tables, so one test body serves many ways of answering.
 */
#include "library/title_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <ostream>

#include "controls/button_xp.h"
#include "opened_window_watch.h"

namespace tovrin {
namespace {

using test::OpenedWindowWatch;

struct LayoutCase {
  const char* name;
  QRect client;
  TitleDlgRects expected;
};

// Makes GoogleTest print the case's name in messages instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The label and the left edge of the edit box are fixed, the rest follows the right and bottom
// edges. With a width of 500 the edit box ends at 52 + 443 = 495, 5 short of the edge, and Cancel
// at 439 + 50 = 489, 11 short. The buttons end at 84 + 22 = 106, 14 above the bottom. The last
// case moves all of it by the client's own corner, 10 and 20.
const LayoutCase kLayouts[] = {
    {"without_frame", {0, 0, 500, 120},
     {{16, 16, 30, 22}, {52, 12, 443, 26}, {386, 84, 50, 22}, {439, 84, 50, 22}}},
    {"inside_a_frame", {0, 0, 494, 91},
     {{16, 16, 30, 22}, {52, 12, 437, 26}, {380, 55, 50, 22}, {433, 55, 50, 22}}},
    {"offset_client", {10, 20, 500, 120},
     {{26, 36, 30, 22}, {62, 32, 443, 26}, {396, 104, 50, 22}, {449, 104, 50, 22}}},
};

class TitleDlgLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TitleDlgLayoutTest, PlacesTheControlsFromTheClientEdges) {
  const TitleDlgRects got = ArrangeTitleDlgRects(GetParam().client);
  const TitleDlgRects& want = GetParam().expected;
  EXPECT_EQ(got.label, want.label);
  EXPECT_EQ(got.edit, want.edit);
  EXPECT_EQ(got.ok, want.ok);
  EXPECT_EQ(got.cancel, want.cancel);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TitleDlgLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Members are public because the answer helpers are free functions that reach into the dialog.
class TitleDlgTest : public ::testing::Test {
 public:
  void Open(const std::string& title) {
    // Set before showing, since the dialog fills its edit box from titleText when it opens.
    dialog.titleText = title;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  // Controls are found by object name, which is the control's number written as text. A renamed
  // control gives null here.
  QLineEdit* Edit() { return dialog.findChild<QLineEdit*>(QStringLiteral("1023")); }
  CButtonXP* Button(int id) { return dialog.findChild<CButtonXP*>(QString::number(id)); }

  CTitleDlg dialog;
};

TEST_F(TitleDlgTest, OpensWithItsCaptionSizeControlsAndTheGivenTitle) {
  Open("Lesson 3");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请设置文章标题"));
  // The size of 500 by 120 includes the window frame, so the space inside can be smaller. That is
  // why the places below are worked out from dialog.rect() and not from fixed numbers.
  EXPECT_EQ(dialog.frameGeometry().size(), QSize(500, 120));
  const auto* label = dialog.findChild<QLabel*>(QStringLiteral("1005"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("标题"));
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->text(), QStringLiteral("Lesson 3"));
  EXPECT_EQ(dialog.focusWidget(), Edit());
  ASSERT_NE(Button(1), nullptr);
  ASSERT_NE(Button(2), nullptr);
  EXPECT_EQ(Button(1)->text(), QStringLiteral("确定"));
  EXPECT_EQ(Button(2)->text(), QStringLiteral("取消"));
  const TitleDlgRects places = ArrangeTitleDlgRects(dialog.rect());
  EXPECT_EQ(label->geometry(), places.label);
  EXPECT_EQ(Edit()->geometry(), places.edit);
  EXPECT_EQ(Button(1)->geometry(), places.ok);
  EXPECT_EQ(Button(2)->geometry(), places.cancel);
}

struct AnswerCase {
  const char* name;
  std::string given;
  QString typed;  // replaces the edit box's text; a null text leaves it
  std::function<void(TitleDlgTest&)> answer;
  int result;
  std::string titleText;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class TitleDlgAnswerTest : public TitleDlgTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TitleDlgAnswerTest, EndsWithTheAnswerAndTheTitle) {
  const AnswerCase& c = GetParam();
  Open(c.given);
  // Null and empty differ here: QString() leaves the given title in the box, while an empty string
  // that is not null would replace it.
  if (!c.typed.isNull()) {
    Edit()->selectAll();
    // insert replaces the selection, so selecting everything first swaps the whole text.
    Edit()->insert(c.typed);  // as typed or pasted; key clicks carry no Chinese
  }
  c.answer(*this);
  EXPECT_FALSE(dialog.isVisible());
  // The dialog was shown without exec, so the outcome is read from result() once it has closed.
  EXPECT_EQ(dialog.result(), c.result);
  EXPECT_EQ(dialog.titleText, c.titleText);
}

void ClickOk(TitleDlgTest& t) { QTest::mouseClick(t.dialog.findChild<CButtonXP*>("1"), Qt::LeftButton); }
void ClickCancel(TitleDlgTest& t) {
  QTest::mouseClick(t.dialog.findChild<CButtonXP*>("2"), Qt::LeftButton);
}
// The key goes to the edit box, where the user would be typing, and not to the OK button.
void PressEnter(TitleDlgTest& t) {
  QTest::keyClick(t.dialog.findChild<QLineEdit*>("1023"), Qt::Key_Return);
}
void PressEscape(TitleDlgTest& t) {
  QTest::keyClick(t.dialog.findChild<QLineEdit*>("1023"), Qt::Key_Escape);
}
void CloseBox(TitleDlgTest& t) { t.dialog.close(); }

// An accepted title is taken exactly as typed, blanks included, and even three blanks pass.
// Cancel, Escape and closing the window drop the typed "Changed" and leave "Old" in titleText.
const AnswerCase kAnswers[] = {
    {"given_title_ok", "Lesson 3", QString(), ClickOk, QDialog::Accepted, "Lesson 3"},
    {"typed_title_ok", "Lesson 3", QStringLiteral("新的标题"), ClickOk, QDialog::Accepted,
     "新的标题"},
    {"blanks_around_kept", "", QStringLiteral("  Lesson 1  "), ClickOk, QDialog::Accepted,
     "  Lesson 1  "},
    {"only_blanks_accepted", "", QStringLiteral("   "), ClickOk, QDialog::Accepted, "   "},
    {"enter_is_ok", "", QStringLiteral("By Enter"), PressEnter, QDialog::Accepted, "By Enter"},
    {"cancel_keeps_given_title", "Old", QStringLiteral("Changed"), ClickCancel,
     QDialog::Rejected, "Old"},
    {"escape_cancels", "Old", QStringLiteral("Changed"), PressEscape, QDialog::Rejected, "Old"},
    {"close_box_cancels", "Old", QStringLiteral("Changed"), CloseBox, QDialog::Rejected, "Old"},
};

INSTANTIATE_TEST_SUITE_P(Answers, TitleDlgAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::function<void(TitleDlgTest&)> confirm;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TitleDlgRefusalTest : public TitleDlgTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Only a title with no characters is refused. The dialog must stay open and usable, with what was
// wrong told in a message box.
TEST_P(TitleDlgRefusalTest, EmptyTitleIsRefusedWithAMessageAndTheFocusGoesBack) {
  Open("Something");
  Edit()->clear();
  QString caption, text;
  // Set up before confirming, so it is in place when the message box opens. Caption and text are
  // copied while the box exists and compared afterwards.
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      caption = box->windowTitle();
      text = box->text();
      EXPECT_EQ(box->parentWidget(), &dialog);
    }
  });
  GetParam().confirm(*this);
  EXPECT_TRUE(watch.seen());
  EXPECT_EQ(caption, QStringLiteral("提示"));
  EXPECT_EQ(text, QStringLiteral("请输入标题"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), Edit());
  // Typing a new title and pressing Enter shows that the refusal left the dialog able to finish
  // normally.
  QTest::keyClicks(Edit(), QStringLiteral("Second try"));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.titleText, "Second try");
}

// Both ways of confirming have to go through the same check for an empty title.
const RefusalCase kRefusals[] = {{"by_ok_button", ClickOk}, {"by_enter", PressEnter}};

INSTANTIATE_TEST_SUITE_P(Refusals, TitleDlgRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
