// Without a sound server "开始朗读" says why nothing can be read and the
// workspace stays stopped.
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

class NoSoundServerTest : public MainWindowTest {
 protected:
  static void SetUpTestSuite() {
    // Before the engine initialises: it must find no server.
    setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    MainWindowTest::SetUpTestSuite();
  }
};

TEST_F(NoSoundServerTest, StartTellsTheUserAndStaysStopped) {
  ASSERT_EQ(main().speech.audioOut, nullptr);
  work().textBox->setPlainText(QStringLiteral("Hello world."));
  QString title, text;
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    title = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
  });
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(watch.seen());
  EXPECT_EQ(title, QStringLiteral("提示"));
  // The voice exists; Speak itself finds no sound server and says so, in
  // Chinese, with the engine's own words as the detail.
  ASSERT_NE(main().speech.voice, nullptr);
  EXPECT_TRUE(text.startsWith(QStringLiteral("无法朗读：没有可用的声音输出。"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("PulseAudio")));
  const QString detail = text.section(QStringLiteral("详细信息："), 1);
  EXPECT_TRUE(detail.startsWith(QStringLiteral("No sound output is available"))) << text.toStdString();
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_TRUE(Button(1001)->isVisible());
  EXPECT_FALSE(Button(1004)->isVisible());
  EXPECT_TRUE(Button(1003)->isEnabled());
  // Nothing was read, so the first-run hint stays.
  EXPECT_FALSE(std::filesystem::exists(home() + "/TovrinApp.ini"));
}

TEST_F(NoSoundServerTest, BlankTextStillDoesNothing) {
  work().textBox->setPlainText(QStringLiteral("  \n\t \n"));
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [](QWidget*) {});
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(watch.seen());
  EXPECT_EQ(work().readState.value(), Stopped);
}

}  // namespace
}  // namespace tovrin::test
