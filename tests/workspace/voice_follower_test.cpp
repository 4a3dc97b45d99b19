// The view follows the voice on a real QTextEdit: the spoken sentence is
// kept in the upper third, the caret and the selection never move, and the
// user's own scrolling or typing makes it rest for a while (on a clock of
// the test's own, so no test waits five seconds).
#include "workspace/voice_follower.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace tovrin {
namespace {

using Clock = std::chrono::steady_clock;

class VoiceFollowerTest : public ::testing::Test {
 protected:
  VoiceFollowerTest() : follower(&box, [this] { return now; }) {
    QString text;
    for (int i = 0; i < 300; ++i) text += QStringLiteral("Line %1 has a few words.\n").arg(i, 3, 10, QChar('0'));
    box.setPlainText(text);
    box.resize(400, 300);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTextCursor selection(box.document());
    selection.setPosition(3);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
  }
  int At(int line) const { return line * 25; }  // "Line NNN has a few words.\n"
  // The top of that position's line in the view, as a share of its height.
  double Place(int position) const {
    QTextCursor at(box.document());
    at.setPosition(position);
    return double(box.cursorRect(at).top()) / box.viewport()->height();
  }
  void ExpectCaretUntouched() const {
    EXPECT_EQ(box.textCursor().anchor(), 3);
    EXPECT_EQ(box.textCursor().position(), 8);
  }
  QScrollBar* bar() const { return box.verticalScrollBar(); }

  QTextEdit box;
  Clock::time_point now = Clock::now();
  CVoiceFollower follower;
};

TEST_F(VoiceFollowerTest, TheSpokenSentenceComesIntoTheUpperThird) {
  ASSERT_EQ(bar()->value(), 0);
  follower.Follow(At(200), At(200) + 9);
  EXPECT_GT(bar()->value(), 0);
  EXPECT_GE(Place(At(200)), 0.0);
  EXPECT_LE(Place(At(200)), 1.0 / 3);
  EXPECT_GT(Place(At(199)), -0.01) << "the line before stays in sight";
  ExpectCaretUntouched();
}

TEST_F(VoiceFollowerTest, ASentenceInTheUpperThirdLeavesTheViewAlone) {
  follower.Follow(At(200), At(200));
  const int value = bar()->value();
  follower.Follow(At(201), At(201) + 5);
  EXPECT_EQ(bar()->value(), value);
  // Reading on, the sentence leaves the upper third and is brought back.
  follower.Follow(At(215), At(215));
  EXPECT_GT(bar()->value(), value);
  EXPECT_LE(Place(At(215)), 1.0 / 3);
  // Back to an earlier sentence (a jump with "上一句"): it comes into view too.
  follower.Follow(At(20), At(20));
  EXPECT_GE(Place(At(20)), 0.0);
  EXPECT_LE(Place(At(20)), 1.0 / 3);
  ExpectCaretUntouched();
}

// A sentence taller than the box: the spoken word stays in sight.
TEST_F(VoiceFollowerTest, ATallSentenceFollowsItsWord) {
  follower.Follow(At(100), At(140));
  EXPECT_GE(Place(At(140)), 0.0);
  EXPECT_LE(Place(At(140)), 1.0 / 3);
  ExpectCaretUntouched();
}

struct UserMove {
  const char* name;
  void (*move)(QTextEdit&);
};

void TurnTheWheel(QTextEdit& box) {
  QTest::mouseMove(box.viewport(), QPoint(50, 50));
  QWheelEvent wheel(QPointF(50, 50), box.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box.viewport(), &wheel);
}
void DragTheScrollBar(QTextEdit& box) { box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }
void TypeAKey(QTextEdit& box) { QTest::keyClick(&box, Qt::Key_X); }
void ClickIntoTheText(QTextEdit& box) { QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(30, 30)); }

class UserMoveTest : public VoiceFollowerTest, public ::testing::WithParamInterface<UserMove> {};

TEST_P(UserMoveTest, FollowingRestsFiveSecondsAfterTheUser) {
  GetParam().move(box);
  const int value = bar()->value();
  EXPECT_TRUE(follower.resting());
  follower.Follow(At(200), At(200));
  EXPECT_EQ(bar()->value(), value);
  now += CVoiceFollower::kRestMs - std::chrono::milliseconds(1);
  follower.Follow(At(200), At(200));
  EXPECT_EQ(bar()->value(), value);
  now += std::chrono::milliseconds(1);
  EXPECT_FALSE(follower.resting());
  follower.Follow(At(200), At(200));
  EXPECT_LE(Place(At(200)), 1.0 / 3);
  EXPECT_GE(Place(At(200)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Moves, UserMoveTest,
                         ::testing::Values(UserMove{"Wheel", TurnTheWheel}, UserMove{"ScrollBar", DragTheScrollBar},
                                           UserMove{"Key", TypeAKey}, UserMove{"Click", ClickIntoTheText}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scrolling by the program (ours, or the box's own after an edit) is no user's.
TEST_F(VoiceFollowerTest, ScrollingByTheProgramDoesNotRest) {
  bar()->setValue(bar()->maximum() / 2);
  EXPECT_FALSE(follower.resting());
  follower.Follow(At(10), At(10));
  EXPECT_FALSE(follower.resting());
}

}  // namespace
}  // namespace tovrin
