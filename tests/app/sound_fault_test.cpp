// The window while its sound server is stopped (SIGSTOP) or killed during a
// reading: "停止朗读" still answers at once, and a reading that the server
// cuts short stops and says so.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "opened_window_watch.h"
#include "pulse_test_daemon.h"

namespace tovrin::test {
namespace {

constexpr int kSpeechWaitMs = 20000;
// Far above what a stop costs, far below the seconds a stop that waits for a
// stopped server takes.
constexpr qint64 kWatchdogMs = 1000;

QString LongText() {
  QString text;
  for (int i = 0; i < 20; ++i)
    text += QStringLiteral("The keeper climbed the stairs of the lighthouse every evening and lit the lamp. ");
  return text;
}

class SoundFaultTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::string error;
    ASSERT_TRUE(daemon.Start(&error)) << error;
    // The voice connects when it next speaks, to the server named then.
    env = std::make_unique<ScopedEnv>("PULSE_SERVER", daemon.Server());
    work().textBox->setPlainText(LongText());
  }
  void TearDown() override {
    if (work().readState.value() != Stopped) QTest::mouseClick(Button(1002), Qt::LeftButton);
    daemon.Continue();
    daemon.Kill();
    env.reset();
  }
  // Starts reading and waits until the voice has reported a word.
  static bool StartReading() {
    QTest::mouseClick(Button(1001), Qt::LeftButton);
    return work().readState.value() == Reading && QTest::qWaitFor([] {
             speech::SPVOICESTATUS status;
             main().speech.voice->GetStatus(&status, nullptr);
             return status.ulInputWordLen > 0;
           }, kSpeechWaitMs);
  }

  PulseTestDaemon daemon;
  std::unique_ptr<ScopedEnv> env;
};

TEST_F(SoundFaultTest, StopAnswersWhileTheServerIsStopped) {
  ASSERT_TRUE(StartReading());
  daemon.Stop();
  QElapsedTimer timer;
  timer.start();
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  EXPECT_LT(timer.elapsed(), kWatchdogMs);
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_TRUE(Button(1001)->isVisible());
  EXPECT_FALSE(Button(1004)->isVisible());
  daemon.Continue();
}

struct FaultCase {
  const char* name;
  bool kill;  // else the server stays stopped
};

class SoundLostWhileReading : public SoundFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SoundLostWhileReading, ReadingStopsAndTheUserIsTold) {
  ASSERT_TRUE(StartReading());
  QString title, text;
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    title = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
  });
  if (GetParam().kill)
    daemon.Kill();
  else
    daemon.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen(); }, kSpeechWaitMs));
  EXPECT_EQ(title, QStringLiteral("提示"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("声音输出已断开"))) << text.toStdString();
  // The runtime's own reason follows on the next line.
  EXPECT_FALSE(text.section(QLatin1Char('\n'), 1).trimmed().isEmpty()) << text.toStdString();
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_TRUE(Button(1001)->isVisible());
  EXPECT_FALSE(Button(1004)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faults, SoundLostWhileReading,
                         ::testing::Values(FaultCase{"ServerKilled", true}, FaultCase{"ServerStopped", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::test
