// Reading aloud with the real runtime on the test sink: start, the word
// events colouring the text, pause, resume, stop, the end of the text, and
// events that arrive while nothing is read.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <cstring>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "main_window_fixture.h"
#include "speech/settings_store.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

const QColor kBlue(0, 0, 255);
constexpr int kSpeechWaitMs = 30000;

// Records what the test sink plays, as 16-bit stereo samples.
class SinkRecorder {
 public:
  SinkRecorder() {
    const char* sink = std::getenv("TOVRIN_TEST_SINK");
    process_.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QString::fromLatin1(sink ? sink : "tovrin_test") + ".monitor",
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                    QStringLiteral("--channels=2"), QStringLiteral("--raw")});
    process_.waitForStarted();
  }
  ~SinkRecorder() { Stop(); }
  // The loudest sample recorded so far.
  int Peak() {
    buffer_ += process_.readAllStandardOutput();
    int peak = 0;
    for (qsizetype i = 0; i + 1 < buffer_.size(); i += 2) {
      int16_t s;
      std::memcpy(&s, buffer_.constData() + i, 2);
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
  }
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(3000);
  }

 private:
  QProcess process_;
  QByteArray buffer_;
};

class ReadAloudTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    work().textBox->setPlainText(
        QStringLiteral("Hello there, this is Tovrin. It reads the text aloud, one sentence after another."));
  }
  static int BlueChars() { return CountCharsInColour(work().textBox, kBlue); }
  static void ExpectButtonsFor(ReadState state) {
    EXPECT_EQ(work().readState, state);
    const ReadButtons b = ButtonsFor(state);
    EXPECT_EQ(Button(1001)->isVisible(), b.startShown);
    EXPECT_EQ(Button(1004)->isVisible(), b.pauseShown);
    EXPECT_EQ(Button(1003)->isEnabled(), b.settingsEnabled);
  }
};

TEST_F(ReadAloudTest, StartSpeaksAndWordEventsColourTheSentence) {
  SinkRecorder recorder;
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Reading);
  EXPECT_TRUE(work().textBox->hasFocus() || !main().isActiveWindow());
  ASSERT_TRUE(QTest::qWaitFor([] { return BlueChars() > 0; }, kSpeechWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.Peak() > 1000; }, kSpeechWaitMs));
  EXPECT_EQ(GetProfileString(home() + "/TovrinApp.ini", "Prompt", "MRead", ""), "1");
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  ExpectButtonsFor(Stopped);
  EXPECT_EQ(BlueChars(), 0);
}

TEST_F(ReadAloudTest, PauseResumeAndStop) {
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return BlueChars() > 0; }, kSpeechWaitMs));
  QTest::mouseClick(Button(1004), Qt::LeftButton);
  ExpectButtonsFor(Paused);
  // Resuming goes on with the captured text, not the edited box.
  const std::string captured = work().highlighter.spokenText;
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Reading);
  EXPECT_EQ(work().highlighter.spokenText, captured);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  ExpectButtonsFor(Stopped);
  EXPECT_EQ(BlueChars(), 0);
  EXPECT_EQ(work().highlighter.sentence().end, 0);
}

TEST_F(ReadAloudTest, BlankTextDoesNothingAlsoWhilePaused) {
  work().textBox->setPlainText(QStringLiteral(" \n \t\n"));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Stopped);
  work().textBox->setPlainText(QStringLiteral("Some words to read, and more words after them."));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  QTest::mouseClick(Button(1004), Qt::LeftButton);
  work().textBox->setPlainText(QStringLiteral("   "));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Paused);
}

TEST_F(ReadAloudTest, EndOfTextStopsLikeTheStopButton) {
  work().textBox->setPlainText(QStringLiteral("Short text."));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Reading);
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState == Stopped; }, kSpeechWaitMs));
  ExpectButtonsFor(Stopped);
  EXPECT_EQ(BlueChars(), 0);
  EXPECT_EQ(work().highlighter.word().end, 0);
  EXPECT_EQ(work().highlighter.sentence().end, 0);
}

TEST_F(ReadAloudTest, WordEventsWhileStoppedColourNothing) {
  const QString text = QStringLiteral("Nothing more is coloured, once reading has stopped.");
  work().textBox->setPlainText(text);
  // A reading that ends by the stop button leaves the captured text behind.
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return BlueChars() > 0; }, kSpeechWaitMs));
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  ASSERT_EQ(BlueChars(), 0);
  speech::SpVoice* voice = main().speech.voice.get();
  ASSERT_NE(voice, nullptr);
  // The same text spoken straight on the voice, as a single word is read
  // while stopped: its word events fit the captured text exactly.
  ASSERT_TRUE(speech::Succeeded(voice->Speak(text.toStdU16String(), speech::SPF_ASYNC, nullptr)));
  // Drain as the events are heard, looking at the colours after each round:
  // the end of the text would put the saved format back, so only looking
  // while it is spoken shows a word that was coloured.
  bool sawBlue = false;
  QElapsedTimer waited;
  waited.start();
  while (voice->WaitUntilDone(10) == speech::S_FALSE && waited.elapsed() < kSpeechWaitMs) {
    QCoreApplication::processEvents();
    sawBlue = sawBlue || BlueChars() > 0;
  }
  QCoreApplication::sendPostedEvents(&main(), WM_SPEECH_EVENT);
  EXPECT_FALSE(sawBlue);
  // The drain took every event and coloured nothing.
  speech::SPEVENT event{};
  uint32_t fetched = 0;
  EXPECT_EQ(voice->GetEvents(1, &event, &fetched), speech::S_FALSE);
  EXPECT_EQ(BlueChars(), 0);
  ExpectButtonsFor(Stopped);
}

}  // namespace
}  // namespace tovrin::test
