// The shadowing coach in the real window, with the real runtime on the test
// sink and a second null sink whose monitor is the default source, the
// learner's microphone: a voice's rendering of the sentence played into it
// during the silence is marked word by word, the strip counts the readings,
// silence is no sound heard, a muted microphone is told once; and the
// practice modes: a rate per reading, waiting after each sentence, dictation.
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

#include <future>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "monitor_recorder.h"
#include "pulse_sinks.h"
#include "rendered_speech.h"
#include "scoring/recording_file.h"
#include "settings/learn_settings.h"
#include "settings/settings_store.h"
#include "ui_helpers.h"
#include "workspace/practice_strip.h"

namespace tovrin::test {
namespace {

// Upper bound in milliseconds for one wait. qWaitFor returns as soon as its condition holds, so
// the length costs time only when a test fails; waits for several readings with rates or two
// sentences double it.
constexpr int kSpeechWaitMs = 30000;
// Eleven words and 43 letters. The same string goes into the text box, is rendered to the wav and
// is looked for in the saved subtitles, so changing it also changes the mark count of 11 and the
// underline threshold of 30 further down.
const QString kSentence = QStringLiteral("The old man walked slowly along the road with his dog.");

// Drives the window through its numbered controls and reads the results from the strip, the coach
// and the text box. The rendered sentence is shared by the whole suite, while the null sink acting
// as microphone is made anew for each test. SetUp writes all the practice settings, so a test
// rewrites just those it is about.
class ShadowingCoachTest : public MainWindowTest {
 protected:
  // Renders the sentence once, as synthesis need not be repeated for each test. A failure is kept
  // in renderError, and SetUp then fails each test with that text.
  static void SetUpTestSuite() {
    MainWindowTest::SetUpTestSuite();
    dir = new TempDir;
    RenderSentence(kRmsVoice, kSentence.toStdU16String(), dir->File("sentence.wav"), &renderError);
  }
  static void TearDownTestSuite() {
    delete dir;
    MainWindowTest::TearDownTestSuite();
  }
  // The order matters: the sink must be loaded before its monitor can be made the default source,
  // and the settings are written before 1007 is ticked. A failed ASSERT here makes the test body
  // be skipped, but TearDown still runs.
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(renderError.empty()) << renderError;
    ASSERT_TRUE(mic.loaded());
    ASSERT_TRUE(test::Run("pactl set-default-source " + mic.monitor()));
    WriteLearnRepeat(SettingsPath(), 2);
    // At 100 the silence is as long as the reading, so 300 leaves about three times the sentence's
    // length, enough to start a player and play the whole wav into the gap.
    WriteLearnGap(SettingsPath(), 300);
    WriteLearnRates(SettingsPath(), {});
    WriteLearnPauseEach(SettingsPath(), false);
    WriteLearnDictation(SettingsPath(), false);
    Check(1007, true);
    // Drops recordings and marks, as the end of the repetition test checks, so takeCount counts
    // from 0 in the test that follows.
    work().coach.ArticleChanged();
    work().textBox->setPlainText(kSentence);
  }
  // Stops a reading that a failed assertion may have left running, and only then unticks the
  // boxes, so the next test starts from a stopped reader.
  void TearDown() override {
    if (work().readState.value() != Stopped) QTest::mouseClick(Button(1002), Qt::LeftButton);
    Check(1050, false);
    Check(1007, false);
  }
  static QCheckBox* CheckBox(int id) { return work().findChild<QCheckBox*>(QString::number(id)); }
  // Uses click() and not setChecked(), because only a click emits clicked() as the user's would. A
  // click toggles, hence the comparison first: asking for the state the box already has does
  // nothing. The id must exist, since the pointer is not checked.
  static void Check(int id, bool on) {
    if (CheckBox(id)->isChecked() != on) CheckBox(id)->click();
  }
  static CPracticeStrip* Strip() { return work().findChild<CPracticeStrip*>(QStringLiteral("1049")); }
  static bool StripHas(const QString& part) { return Strip()->text().contains(part); }
  // Readings count from 1, as on the strip: InGap(1) is the silence after the first of "1/2".
  static bool InGap(int reading) {
    return work().reading.reader.InGap() && work().reading.reader.step().reading == reading;
  }
  // Counts characters, not marks: the lengths of all selections underlined in this colour are
  // added up. The colour keeps out other extra selections, such as those of the sentence being
  // read.
  static int Underlined(const QColor& colour) {
    int count = 0;
    for (const QTextEdit::ExtraSelection& s : work().textBox->extraSelections())
      if (s.format.fontUnderline() && s.format.underlineColor() == colour)
        count += s.cursor.selectionEnd() - s.cursor.selectionStart();
    return count;
  }

  static inline TempDir* dir = nullptr;
  static inline std::string renderError;
  // A fixture member, so it is constructed before SetUp runs and its monitor exists by the time
  // pactl names it.
  ScopedNullSink mic{"coach"};
};

TEST_F(ShadowingCoachTest, TheRowShowsWithRepeatBetweenTheTextBoxAndTheButtons) {
  // A copy, because the height is compared again after the row has been hidden and the layout has
  // changed.
  const QRect box = work().textBox->geometry();
  for (int id : {1049, 1050, 1051, 1052, 1053}) {
    QWidget* control = work().findChild<QWidget*>(QString::number(id));
    ASSERT_NE(control, nullptr) << id;
    EXPECT_TRUE(control->isVisible()) << id;
    EXPECT_GE(control->y(), box.bottom()) << id;
    EXPECT_LT(control->geometry().bottom(), Button(1001)->y()) << id;
  }
  EXPECT_EQ(CheckBox(1050)->text(), QStringLiteral("录音跟读"));
  EXPECT_EQ(Button(1051)->text(), QStringLiteral("原声"));
  EXPECT_EQ(Button(1052)->text(), QStringLiteral("我的"));
  EXPECT_EQ(Button(1053)->text(), QStringLiteral("保存录音"));
  Check(1007, false);
  EXPECT_FALSE(Strip()->isVisible());
  EXPECT_GT(work().textBox->height(), box.height()) << "the text box takes the row's place back";
}

// The learner's repetition played into the microphone during the silence.
TEST_F(ShadowingCoachTest, ARepetitionInTheGapIsMarkedWordByWordAndTheStripCounts) {
  Check(1050, true);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return StripHas(QStringLiteral("第 1/2 遍")); }, kSpeechWaitMs)) << Strip()->text().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([] { return InGap(1); }, kSpeechWaitMs));
  EXPECT_TRUE(StripHas(QStringLiteral("请跟读"))) << Strip()->text().toStdString();
  EXPECT_TRUE(StripHas(QStringLiteral("秒")));
  // Read right after the gap begins, before the countdown can run off.
  const int secondsAtStart = Strip()->SecondsLeft();
  EXPECT_GT(secondsAtStart, 0);
  const std::string sink = mic.name();
  // PlayInto blocks until the wav has been played, so it runs on another thread while this one
  // keeps the event loop turning; the reader and the coach need that loop. The sink's name is
  // captured by value for the thread.
  auto played = std::async(std::launch::async, [sink] { return PlayInto(sink, dir->File("sentence.wav")); });
  // Polls with a zero timeout instead of calling get(), which would stop the event loop for the
  // length of the wav and let the gap go unserved.
  ASSERT_TRUE(QTest::qWaitFor([&] { return played.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                              kSpeechWaitMs));
  ASSERT_TRUE(played.get());
  ASSERT_TRUE(QTest::qWaitFor([] { return work().coach.takeCount() == 1; }, kSpeechWaitMs));
  ASSERT_TRUE(work().coach.lastPercent().has_value()) << Strip()->text().toStdString();
  // The voice is heard through a sink and a recognizer, so a few words may be missed; 80 still
  // demands nearly the whole sentence, about nine of the eleven words.
  EXPECT_GE(*work().coach.lastPercent(), 80) << Strip()->text().toStdString();
  EXPECT_TRUE(StripHas(QStringLiteral("刚才跟读 %1%").arg(*work().coach.lastPercent()))) << Strip()->text().toStdString();
  EXPECT_TRUE(StripHas(QStringLiteral("第 "))) << "the count stays on the strip";
  // The marks are under the sentence's words, and the text is as it was.
  const std::vector<scoring::WordMark> marks = work().coach.marks.marks();
  EXPECT_EQ(marks.size(), 11u);
  // The words have 43 letters in all, so more than 30 means that most of the text is underlined as
  // heard.
  EXPECT_GT(Underlined(CHearingMarks::kHeardColor), 30);
  EXPECT_EQ(work().textBox->toPlainText(), kSentence);
  // The marks are extra selections and no edits, so undo has nothing to take back.
  EXPECT_FALSE(work().textBox->document()->isUndoAvailable());
  // The second reading's silence goes by without a sound: not 0 %.
  ASSERT_TRUE(QTest::qWaitFor([] { return work().coach.takeCount() == 1 && InGap(2); }, kSpeechWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([] { return StripHas(QStringLiteral("没有听到声音")); }, kSpeechWaitMs))
      << Strip()->text().toStdString();
  // An empty optional tells "nothing was said" from a score of 0, and it replaces the first
  // reading's percentage.
  EXPECT_FALSE(work().coach.lastPercent().has_value());
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, kSpeechWaitMs));
  // The whole reading's score: the one repetition that had speech.
  EXPECT_TRUE(StripHas(QStringLiteral("全文跟读"))) << Strip()->text().toStdString();
  EXPECT_TRUE(Button(1051)->isEnabled());
  EXPECT_TRUE(Button(1052)->isEnabled());
  EXPECT_TRUE(Button(1053)->isEnabled());
  // "我的" and "原声" are heard at the sound output.
  for (int id : {1052, 1051}) {
    SCOPED_TRACE(id);
    // Recording starts before the click, so the beginning of the playback is not lost, and a fresh
    // recorder per button keeps the first sound from counting for the second.
    MonitorRecorder output;
    std::string error;
    ASSERT_TRUE(output.Start(&error)) << error;
    QTest::mouseClick(Button(id), Qt::LeftButton);
    QTest::qWait(2500);
    output.Stop();
    int peak = 0;
    // Widened to int before abs, as -32768 has no positive counterpart in 16 bits.
    for (int16_t sample : output.Samples()) peak = std::max(peak, std::abs(int(sample)));
    EXPECT_GT(peak, 1000);
  }
  // "保存录音" writes the repetition and its subtitles.
  TempDir saved;
  std::string error;
  ASSERT_TRUE(work().coach.SaveRecordingsTo(saved.path(), &error)) << error;
  const scoring::RecordingFile take = scoring::ReadRecordingFile(saved.File("跟读001.wav"));
  ASSERT_TRUE(take.recording) << take.error;
  EXPECT_GT(take.recording->Seconds(), 2.0);
  EXPECT_NE(ReadFile(saved.File("跟读001.lrc")).find(kSentence.toStdString()), std::string::npos);
  // Another text in the box: the recordings go.
  work().coach.ArticleChanged();
  // ArticleChanged was called without touching the text box, so the vanished takes and underlines
  // are its doing and not that of a new document.
  EXPECT_EQ(work().coach.takeCount(), 0u);
  EXPECT_EQ(Underlined(CHearingMarks::kHeardColor), 0);
  EXPECT_FALSE(Button(1052)->isEnabled());
}

// Two sentences read twice give four silences without sound, yet just one notice may appear, and
// the reading must still reach its end.
TEST_F(ShadowingCoachTest, AMutedMicrophoneIsToldOnceAndPracticeGoesOn) {
  ASSERT_TRUE(test::Run("pactl set-source-mute " + mic.monitor() + " 1"));
  work().textBox->setPlainText(QStringLiteral("Go now.\nCome back."));
  Check(1050, true);
  int notices = 0;
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The predicate runs again at each poll, so it both counts the notice and closes it.
        // accept() hides the box, and the isVisible() test keeps it from being counted again while
        // the object still exists.
        for (QMessageBox* box : main().findChildren<QMessageBox*>(QStringLiteral("microphoneNotice")))
          if (box->isVisible()) {
            ++notices;
            EXPECT_TRUE(box->text().contains(QStringLiteral("麦克风已静音"))) << box->text().toStdString();
            box->accept();
          }
        return work().readState.value() == Stopped;
      },
      2 * kSpeechWaitMs));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(work().coach.takeCount(), 0u);
  ASSERT_TRUE(test::Run("pactl set-source-mute " + mic.monitor() + " 0"));
}

// Each reading at its rate: the silence after a reading is as long as it,
// so the slow first one has the longer silence; the voice's rate comes back.
TEST_F(ShadowingCoachTest, EachReadingHasItsOwnRate) {
  WriteLearnGap(SettingsPath(), 100);
  // One rate per reading in order: -5 for the first, 0 for the second.
  WriteLearnRates(SettingsPath(), {-5, 0});
  long rateBefore = 0;
  ASSERT_TRUE(work().speech.voice);
  work().speech.voice->GetRate(&rateBefore);
  std::vector<int> gaps;
  // The lambda writes to a local vector by reference, so the connection must be cut before that
  // vector goes out of scope.
  auto connection = QObject::connect(&work().reading.reader, &CSentenceReader::gapStarted,
                                     [&](int, int, int ms) { gaps.push_back(ms); });
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, 2 * kSpeechWaitMs));
  QObject::disconnect(connection);
  ASSERT_EQ(gaps.size(), 2u);
  // The factor keeps small timing differences from passing: with 3000 ms at rate 0, the slow
  // reading's gap must exceed 3600 ms.
  EXPECT_GT(gaps[0], gaps[1] * 1.2) << gaps[0] << " ms at -5, " << gaps[1] << " ms at 0";
  // Starts at a value unlike rateBefore, so a call that wrote nothing would fail the comparison.
  long rateAfter = 99;
  work().speech.voice->GetRate(&rateAfter);
  EXPECT_EQ(rateAfter, rateBefore);
}

TEST_F(ShadowingCoachTest, PauseEachWaitsForTheLearnerAndSpaceGoesOn) {
  WriteLearnRepeat(SettingsPath(), 1);
  WriteLearnGap(SettingsPath(), 0);
  // With one reading and a gap of 0 there is no timed silence, so what holds the reader after the
  // first sentence is the wait for the learner.
  WriteLearnPauseEach(SettingsPath(), true);
  work().textBox->setPlainText(QStringLiteral("Go now.\nCome back."));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return work().reading.reader.WaitsForLearner(); }, kSpeechWaitMs));
  EXPECT_TRUE(StripHas(QStringLiteral("下一句"))) << Strip()->text().toStdString();
  QTest::qWait(1500);
  EXPECT_TRUE(work().reading.reader.WaitsForLearner()) << "it waits as long as the learner wants";
  EXPECT_EQ(work().reading.reader.current(), 0);
  EXPECT_EQ(work().readState.value(), Reading);
  QTest::keyClick(work().textBox, Qt::Key_1);  // "原声" and "我的": nothing recorded, nothing typed
  QTest::keyClick(work().textBox, Qt::Key_2);
  EXPECT_TRUE(work().reading.reader.WaitsForLearner());
  QTest::keyClick(work().textBox, Qt::Key_Space);
  EXPECT_FALSE(work().reading.reader.WaitsForLearner());
  // Checked without running the event loop in between: the key press itself moves the reader on.
  // current() counts sentences from 0.
  EXPECT_EQ(work().reading.reader.current(), 1);
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("Go now.\nCome back.")) << "the space was not typed";
  // No key is pressed for the second sentence: nothing follows it, so the reading ends without
  // waiting.
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, kSpeechWaitMs));
  // Not waiting, the space is the learner's to type.
  QTest::keyClick(work().textBox, Qt::Key_Space);
  EXPECT_NE(work().textBox->toPlainText(), QStringLiteral("Go now.\nCome back."));
}

// Concealed text is drawn in the text box's background colour. The 18 characters are hidden from 0
// to 18 at first, from 8 on once "Go now." and its line end have been read, and the range is empty
// after the stop.
TEST_F(ShadowingCoachTest, DictationHidesWhatHasNotBeenReadWithoutTouchingTheText) {
  WriteLearnRepeat(SettingsPath(), 1);
  WriteLearnGap(SettingsPath(), 50);
  WriteLearnDictation(SettingsPath(), true);
  const QString text = QStringLiteral("Go now.\nCome back.");
  work().textBox->setPlainText(text);
  CReadingMarks& marks = work().reading.highlighter.marks();
  const QColor base = work().textBox->palette().color(QPalette::Base);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return marks.concealed().start == 0 && marks.concealed().end == text.size(); },
                              kSpeechWaitMs));
  // 18 positions less the line end, which has no glyph to colour: 17.
  EXPECT_EQ(CountCharsInColour(work().textBox, base), text.size() - 1) << "all but the line end";
  ASSERT_TRUE(QTest::qWaitFor([&] { return marks.concealed().start == 8; }, kSpeechWaitMs))
      << "the first sentence shows once it has been read";
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, kSpeechWaitMs));
  EXPECT_EQ(marks.concealed().end, marks.concealed().start) << "everything shows at the end";
  EXPECT_EQ(CountCharsInColour(work().textBox, base), 0);
  EXPECT_EQ(work().textBox->toPlainText(), text);
  EXPECT_FALSE(work().textBox->document()->isUndoAvailable());
}

}  // namespace
}  // namespace tovrin::test
