// Reading for learners with the real runtime on the test sink: reading from
// the caret, the sentence keys and buttons, and repeat-and-shadow practice
// with pause, stop and the keys in its silences.
#include <QCheckBox>
#include <QTest>
#include <QTextEdit>

#include <cstring>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "settings/learn_settings.h"
#include "settings/settings_store.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

constexpr int kSpeechWaitMs = 30000;
const QString kThreeLines = QStringLiteral("The first line is here.\nThe second line is there.\nThe third line is last.");
constexpr TextRange kLine1{0, 23}, kLine2{24, 49}, kLine3{50, 73};

class SentenceReadingTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Words coloured too, so the test sees where the voice's words land.
    WriteProfileString(SettingsPath(), "Set", "ColorWord", "1");
    WriteLearnRepeat(SettingsPath(), 2);
    WriteLearnGap(SettingsPath(), 100);
    Repeat()->setChecked(false);
    work().textBox->setPlainText(kThreeLines);
    ActivateWithFocusInTextBox();
  }
  // Other test programs on the same display may take the activation for a
  // moment; the keys need the window active.
  static void ActivateWithFocusInTextBox() {
    for (int attempt = 0; attempt < 5 && !main().isActiveWindow(); ++attempt) {
      main().raise();
      main().activateWindow();
      if (QTest::qWaitForWindowActive(&main(), 2000)) break;
    }
    ASSERT_TRUE(main().isActiveWindow());
    work().textBox->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([] { return work().textBox->hasFocus(); }));
  }
  void TearDown() override { WriteProfileString(SettingsPath(), "Set", "ColorWord", "0"); }
  static QCheckBox* Repeat() { return work().findChild<QCheckBox*>(QStringLiteral("1007")); }
  static void PutCaret(int position) {
    QTextCursor cursor = work().textBox->textCursor();
    cursor.setPosition(position);
    work().textBox->setTextCursor(cursor);
  }
  static bool SentenceIs(TextRange r) {
    const TextRange shown = work().reading.highlighter.sentence();
    return shown.start == r.start && shown.end == r.end;
  }
  // A word of the voice was heard inside r.
  static bool WordHeardIn(TextRange r) {
    const TextRange word = work().reading.highlighter.word();
    return word.end > word.start && word.start >= r.start && word.end <= r.end;
  }
  // Shortcuts answer only in the active window.
  static void Key(int key, Qt::KeyboardModifiers modifiers) {
    if (!main().isActiveWindow() || !work().textBox->hasFocus()) ActivateWithFocusInTextBox();
    QTest::keyClick(work().textBox, static_cast<Qt::Key>(key), modifiers);
  }
  static std::string StepName() { return DescribeSchedule({work().reading.reader.step()}); }
};

TEST_F(SentenceReadingTest, ReadFromHereStartsAtTheCaretsSentenceAndAltArrowsStep) {
  PutCaret(kLine2.start + 8);
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(work().readState.value(), Reading);
  EXPECT_TRUE(SentenceIs(kLine2));  // at once, before the first word is heard
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine2); }, kSpeechWaitMs));
  EXPECT_TRUE(SentenceIs(kLine2));
  EXPECT_TRUE(Button(1005)->isEnabled());

  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_TRUE(SentenceIs(kLine3));
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine3); }, kSpeechWaitMs));
  Key(Qt::Key_Right, Qt::AltModifier);  // the last sentence: nothing happens
  EXPECT_TRUE(SentenceIs(kLine3));
  EXPECT_EQ(work().readState.value(), Reading);

  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(SentenceIs(kLine1));
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine1); }, kSpeechWaitMs));
  Key(Qt::Key_Left, Qt::AltModifier);  // the first sentence: nothing happens
  EXPECT_TRUE(SentenceIs(kLine1));
  // The voice reads on from there to the end of the text.
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine2); }, kSpeechWaitMs));
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  EXPECT_FALSE(Button(1006)->isEnabled());
}

// Whole sentences: a title or a comma ends none, and with "Unit" 1 the blue
// covers the whole sentence the voice reads.
TEST_F(SentenceReadingTest, StepsGoFromWholeSentenceToWholeSentence) {
  WriteProfileString(SettingsPath(), "Set", "Unit", "1");
  const QString text = QStringLiteral("Dr. Brown met Mr. Smith at the station. In fact, it rained all day. They left.");
  work().textBox->setPlainText(text);
  const auto range = [&](const char* sentence) {
    const int at = int(text.indexOf(QString::fromUtf8(sentence)));
    return TextRange{at, at + int(std::strlen(sentence))};
  };
  const TextRange first = range("Dr. Brown met Mr. Smith at the station."), second = range("In fact, it rained all day.");
  PutCaret(first.start + 14);  // in "Smith"
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(work().readState.value(), Reading);
  EXPECT_TRUE(SentenceIs(first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return WordHeardIn(first); }, kSpeechWaitMs));
  EXPECT_TRUE(SentenceIs(first));
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_TRUE(SentenceIs(second));
  ASSERT_TRUE(QTest::qWaitFor([&] { return WordHeardIn(second); }, kSpeechWaitMs));
  EXPECT_TRUE(SentenceIs(second)) << "the comma does not end the blue";
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(SentenceIs(first));
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  WriteProfileString(SettingsPath(), "Set", "Unit", "0");
}

TEST_F(SentenceReadingTest, MenuItemAndButtonsStepWhilePaused) {
  PutCaret(kLine3.start + 2);
  OpenedWindowWatch watch(OpenedWindowWatch::Popup, [](QWidget* menu) {
    QAction* item = menu->findChild<QAction*>(QStringLiteral("32774"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("从这里开始朗读"));
    item->trigger();
  });
  QTest::mouseClick(work().textBox->viewport(), Qt::RightButton, {}, QPoint(300, 200));
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Reading; }, 3000));
  EXPECT_TRUE(SentenceIs(kLine3));
  QTest::mouseClick(Button(1004), Qt::LeftButton);
  ASSERT_EQ(work().readState.value(), Paused);
  QTest::mouseClick(Button(1005), Qt::LeftButton);
  EXPECT_TRUE(SentenceIs(kLine2));
  EXPECT_EQ(work().readState.value(), Paused);
  QTest::mouseClick(Button(1001), Qt::LeftButton);  // resumes at the new sentence
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine2); }, kSpeechWaitMs));
  QTest::mouseClick(Button(1006), Qt::LeftButton);
  EXPECT_TRUE(SentenceIs(kLine3));
  // Stopped, the keys do nothing.
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(work().readState.value(), Stopped);
}

TEST_F(SentenceReadingTest, StartReadsFromTheBeginningWhereverTheCaretIs) {
  PutCaret(kLine3.start + 2);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine1); }, kSpeechWaitMs));
}

// Each sentence twice, a silence after each reading, the highlight on the
// sentence throughout, then the end of reading.
TEST_F(SentenceReadingTest, PracticeReadsEachSentenceTwiceWithSilences) {
  work().textBox->setPlainText(QStringLiteral("Go now.\nCome back."));
  Repeat()->setChecked(true);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  std::vector<std::string> seen;
  bool highlightLeftItsSentence = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (work().readState.value() == Stopped) return true;
        const std::string step = StepName();
        if (seen.empty() || seen.back() != step) seen.push_back(step);
        const TextRange s = work().reading.reader.sentences()[work().reading.reader.step().sentence];
        if (!SentenceIs(s)) highlightLeftItsSentence = true;
        return false;
      },
      kSpeechWaitMs));
  std::string all;
  for (const std::string& s : seen) all += (all.empty() ? "" : " ") + s;
  EXPECT_EQ(all, "S0.1 G0.1 S0.2 G0.2 S1.1 G1.1 S1.2 G1.2");
  EXPECT_FALSE(highlightLeftItsSentence);
}

TEST_F(SentenceReadingTest, PauseHoldsTheSilenceAndTheKeysLeaveIt) {
  Repeat()->setChecked(true);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return StepName() == "G0.1"; }, kSpeechWaitMs));
  QTest::mouseClick(Button(1004), Qt::LeftButton);
  // Longer than the whole silence (as long as "The first line is here."):
  // a held silence does not run out.
  QTest::qWait(3000);
  EXPECT_EQ(StepName(), "G0.1");
  EXPECT_TRUE(SentenceIs(kLine1));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return StepName() == "S0.2"; }, kSpeechWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([] { return StepName() == "G0.2"; }, kSpeechWaitMs));
  Key(Qt::Key_Right, Qt::AltModifier);  // out of the silence into the next sentence
  EXPECT_EQ(StepName(), "S1.1");
  EXPECT_TRUE(SentenceIs(kLine2));
  ASSERT_TRUE(QTest::qWaitFor([] { return StepName() == "G1.1"; }, kSpeechWaitMs));
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  EXPECT_FALSE(work().reading.reader.InGap());
  EXPECT_EQ(work().readState.value(), Stopped);
}

TEST_F(SentenceReadingTest, SwitchingRepeatOnStartsTheSentenceOverAsPractice) {
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine2); }, kSpeechWaitMs));
  Repeat()->setChecked(true);
  EXPECT_EQ(StepName(), "S1.1");
  ASSERT_TRUE(QTest::qWaitFor([] { return StepName() == "S1.2"; }, kSpeechWaitMs));
  EXPECT_TRUE(SentenceIs(kLine2));
  Repeat()->setChecked(false);  // the present reading ends, then on to the end
  ASSERT_TRUE(QTest::qWaitFor([] { return WordHeardIn(kLine3); }, kSpeechWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, kSpeechWaitMs));
}

}  // namespace
}  // namespace tovrin::test
