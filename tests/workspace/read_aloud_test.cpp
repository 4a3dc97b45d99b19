// Reading aloud with the real runtime on the test sink: start, the word
// events colouring the text, pause, resume, stop, the end of the text, and
// events that arrive while nothing is read.
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>
#include <cstring>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "main_window_fixture.h"
#include "core/text_codec.h"
#include "settings/settings_store.h"
#include "temp_dir.h"
#include "ui_helpers.h"
#include "wav_reader.h"
#include "workspace/hint_balloon.h"
#include "text/spoken_text.h"

namespace tovrin::test {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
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
    EXPECT_EQ(work().readState.value(), state);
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
  const std::string captured = work().reading.highlighter.spokenText;
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ExpectButtonsFor(Reading);
  EXPECT_EQ(work().reading.highlighter.spokenText, captured);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  ExpectButtonsFor(Stopped);
  EXPECT_EQ(BlueChars(), 0);
  EXPECT_EQ(work().reading.highlighter.sentence().end, 0);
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
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Stopped; }, kSpeechWaitMs));
  ExpectButtonsFor(Stopped);
  EXPECT_EQ(BlueChars(), 0);
  EXPECT_EQ(work().reading.highlighter.word().end, 0);
  EXPECT_EQ(work().reading.highlighter.sentence().end, 0);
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

// An article pasted from the web, with a heading and a link, read and
// stopped: the text box shows exactly what it showed before; the document
// and its undo history are as they were.
TEST_F(ReadAloudTest, PastedArticleLooksAsBeforeOnceStopped) {
  QTextEdit* box = work().textBox;
  box->clear();
  auto* html = new QMimeData;
  html->setHtml(QStringLiteral(
      "<h1>Learning English</h1><p>Read the <a href='https://example.org/'>whole article</a> "
      "aloud, one sentence after another. Then read it again, more slowly.</p>"));
  QApplication::clipboard()->setMimeData(html);
  FocusTextBox();
  work().OnEditPaste();
  ASSERT_TRUE(box->toPlainText().startsWith(QStringLiteral("Learning English")));
  const QString document = box->document()->toHtml();
  const int undoSteps = box->document()->availableUndoSteps();
  ASSERT_GT(undoSteps, 0);  // the paste
  box->setCursorWidth(0);   // the caret blinks: it is not compared
  QCoreApplication::processEvents();
  const QImage before = box->viewport()->grab().toImage();
  WriteProfileString(SettingsPath(), "Set", "ColorWord", "1");
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return CountCharsInColour(work().textBox, kRed) > 0; },
                              kSpeechWaitMs));
  QCoreApplication::processEvents();
  const QImage reading = box->viewport()->grab().toImage();
  EXPECT_GT(CountPixelsNear(reading, kBlue), 20);  // the colours are seen
  EXPECT_GT(CountPixelsNear(reading, kRed), 20);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->viewport()->grab().toImage(), before);
  EXPECT_EQ(box->document()->toHtml(), document);
  EXPECT_EQ(box->document()->availableUndoSteps(), undoSteps);
  WriteProfileString(SettingsPath(), "Set", "ColorWord", "0");
  box->setCursorWidth(1);
}

// A new text put into the box while the voice still reads the old one (as
// when another article is opened): nothing of the old reading is coloured
// on it, up to the end of the old text, which stops the reading.
TEST_F(ReadAloudTest, NewTextGetsNoColourFromTheOldReading) {
  work().textBox->setPlainText(QStringLiteral("The old text is read, word by word, to its end."));
  WriteProfileString(SettingsPath(), "Set", "ColorWord", "1");
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return BlueChars() > 0; }, kSpeechWaitMs));
  work().textBox->setPlainText(QStringLiteral("A newly opened article, with words of its own."));
  bool coloured = false;
  QElapsedTimer waited;
  waited.start();
  while (work().readState.value() != Stopped && waited.elapsed() < kSpeechWaitMs) {
    QTest::qWait(10);
    coloured = coloured || BlueChars() > 0 || CountCharsInColour(work().textBox, kRed) > 0;
  }
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_FALSE(coloured);
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("A newly opened article, with words of its own."));
  WriteProfileString(SettingsPath(), "Set", "ColorWord", "0");
}

TEST_F(ReadAloudTest, StartOfReadingHidesTheHint) {
  work().hint.hintTip->ShowAt(work().textBox->mapToGlobal(QPoint(18, 58)), QString::fromUtf8(kHintText));
  ASSERT_TRUE(work().hint.hintTip->isVisible());
  work().OnStartReading();
  EXPECT_EQ(work().readState.value(), Reading);
  EXPECT_FALSE(work().hint.hintTip->isVisible());
  work().OnStopReading();
}

// The voice pauses after a heading as after a full stop: the heading and
// the sentence under it take as long as the same words with a full stop
// between them, and longer than with a line break alone.
TEST_F(ReadAloudTest, VoicePausesAfterAHeadingAsAtAFullStop) {
  TempDir dir;
  const auto frames = [&](const std::u16string& text) {
    const std::string path = dir.File("spoken.wav");
    EXPECT_TRUE(main().speech.SpeakToWaveFile(Utf16ToUtf8(text), path));
    return ReadWav(path).Frames();
  };
  work().textBox->setHtml(QStringLiteral("<h2>Our new school</h2><p>The first day was sunny.</p>"));
  const std::u16string spoken = EngineText(work().textBox->document()->toRawText().toStdU16String());
  const size_t asRead = frames(spoken);
  const size_t withFullStop = frames(u"Our new school. The first day was sunny.");
  const size_t withBreak = frames(u"Our new school\nThe first day was sunny.");
  ASSERT_GT(withFullStop, withBreak + 44100 / 10);  // eSpeak itself pauses at ". " only
  EXPECT_GT(asRead, withBreak + 44100 / 10);
  EXPECT_NEAR(double(asRead), double(withFullStop), 44100 * 0.05);
}

}  // namespace
}  // namespace tovrin::test
