// The help window as the user meets it: "帮助" or F1 opens the one modeless
// window, which reloads readme.rtf at each request and reaches the About box.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <regex>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "library/help_dlg.h"
#include "library/ole_rich_edit_ctrl.h"
#include "main_window_fixture.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

// The help window lives on from one test to the next, since the main window keeps it. Tests
// therefore cannot assume that it is absent or hidden at their start.
class HelpWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // remove_all also takes away the directory that one test puts at this path, and does not mind
    // when nothing is there.
    std::filesystem::remove_all(ReadmePath());
  }
  static std::string ReadmePath() { return home() + "/readme.rtf"; }
  static void WriteReadme(const std::string& rtf) { WriteFile(ReadmePath(), rtf); }
  // Returns with the window on screen, so callers may use helpDlg and its text directly.
  static void PressHelp() {
    QTest::mouseClick(Button(1026), Qt::LeftButton);
    ASSERT_NE(work().help.helpDlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(work().help.helpDlg));
  }
  static QString HelpText() { return work().help.helpDlg->richEdit->toPlainText(); }
  // Looks through all top-level widgets instead of the main window's pointer, so that a second
  // window opened beside the first would be found.
  static std::vector<CHelpDlg*> VisibleHelpWindows() {
    std::vector<CHelpDlg*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* help = qobject_cast<CHelpDlg*>(w); help && help->isVisible()) found.push_back(help);
    return found;
  }
};

TEST_F(HelpWindowTest, PressingTwiceShowsOneWindowWithTheFileReloaded) {
  // \ansicpg936 names the code page in which the \' escapes are to be read; the Chinese words come
  // out right only if the reader honours it.
  WriteReadme("{\\rtf1\\ansi\\ansicpg936 \\'b5\\'da\\'d2\\'bb\\'b0\\'e6 first edition}");
  PressHelp();
  CHelpDlg* help = work().help.helpDlg;
  EXPECT_EQ(help->windowTitle(), QStringLiteral("帮助"));
  EXPECT_EQ(HelpText(), QStringLiteral("第一版 first edition"));
  EXPECT_FALSE(help->isModal());

  WriteReadme("{\\rtf1 second edition}");
  PressHelp();
  EXPECT_EQ(work().help.helpDlg, help);
  EXPECT_EQ(VisibleHelpWindows(), std::vector<CHelpDlg*>{help});
  EXPECT_EQ(HelpText(), QStringLiteral("second edition"));
}

TEST_F(HelpWindowTest, WindowIs1000By600CentredOverTheMainWindow) {
  WriteReadme("{\\rtf1 size}");
  PressHelp();
  CHelpDlg* help = work().help.helpDlg;
  // The frame counts here: width and height include the title bar and borders.
  EXPECT_EQ(help->frameGeometry().size(), QSize(kHelpWidth, kHelpHeight));
  EXPECT_EQ(help->minimumSize(), help->maximumSize()) << "the size is fixed";
  // Two pixels, added over both axes, are allowed because the centre of an even-sized rectangle
  // has to be rounded.
  const QPoint offset = help->frameGeometry().center() - main().frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << "help centre is off by " << offset.x() << "," << offset.y();
  // The text box fills the window above the row of the About button.
  const QRect box = help->richEdit->geometry();
  EXPECT_EQ(box.topLeft(), QPoint(0, 0));
  EXPECT_EQ(box.width(), help->width());
  // Leaves at most 60 pixels for the button row below the text.
  EXPECT_GT(box.height(), help->height() - 60);
}

TEST_F(HelpWindowTest, ClosedWindowComesBackReloaded) {
  WriteReadme("{\\rtf1 before closing}");
  PressHelp();
  CHelpDlg* help = work().help.helpDlg;
  // Escape is sent to the text box, where the focus would be, and still has to close the window
  // around it. Closing may only hide it, as the same pointer is used again afterwards.
  QTest::keyClick(help->richEdit, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([help] { return !help->isVisible(); }));
  WriteReadme("{\\rtf1 after closing}");
  PressHelp();
  EXPECT_EQ(work().help.helpDlg, help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(HelpText(), QStringLiteral("after closing"));
}

TEST_F(HelpWindowTest, MainWindowStaysUsableBesideIt) {
  WriteReadme("{\\rtf1 beside}");
  PressHelp();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  FocusTextBox();
  QTest::keyClicks(work().textBox, "typed while help is open");
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("typed while help is open"));
  EXPECT_TRUE(work().help.helpDlg->isVisible());
}

TEST_F(HelpWindowTest, F1OpensHelp) {
  WriteReadme("{\\rtf1 opened by F1}");
  // Hidden first, or a window left open by an earlier test would pass the visibility check without
  // F1 doing anything.
  if (work().help.helpDlg) work().help.helpDlg->hide();
  FocusTextBox();
  QTest::keyClick(work().textBox, Qt::Key_F1);
  ASSERT_NE(work().help.helpDlg, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return work().help.helpDlg->isVisible(); }));
  EXPECT_EQ(HelpText(), QStringLiteral("opened by F1"));
}

TEST_F(HelpWindowTest, AboutButtonOpensTheAboutBox) {
  WriteReadme("{\\rtf1 about}");
  PressHelp();
  QPushButton* about = work().help.helpDlg->aboutButton;
  EXPECT_EQ(about->text(), QStringLiteral("关于 Tovrin"));
  QString caption;
  QWidget* owner = nullptr;
  // Set up before the click, because a modal box holds the click until it is closed. Title and
  // owner are noted while the box is open, since it may be gone by the time they are compared.
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    caption = w->windowTitle();
    owner = w->parentWidget();
  });
  QTest::mouseClick(about, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen(); }));
  EXPECT_EQ(caption, QStringLiteral("关于 Tovrin"));
  EXPECT_EQ(owner, work().help.helpDlg);
}

TEST_F(HelpWindowTest, MissingOrUnreadableFileIsSaidWithItsPath) {
  const std::string path = DataFilePath("readme.rtf");
  // DataFilePath may find the file somewhere other than the test's home folder. The missing-file
  // case cannot be produced then, so the test is skipped.
  if (path != ReadmePath()) GTEST_SKIP() << "an installed readme.rtf answers instead: " << path;
  PressHelp();
  EXPECT_EQ(HelpText(), QStringLiteral("找不到帮助文件：") + QString::fromStdString(path));
  // A directory of that name makes the path exist while its reading fails, which has to give the
  // second message and not the first.
  std::filesystem::create_directory(path);  // there, but no file to read
  PressHelp();
  EXPECT_EQ(HelpText(), QStringLiteral("无法读取帮助文件：") + QString::fromStdString(path));
}

// The help text we ship: Chinese, readable, every topic there, no RTF
// showing through.
TEST_F(HelpWindowTest, ShippedHelpTextReads) {
  std::filesystem::copy_file(TOVRIN_TEST_DATA "/../../res/readme.rtf", ReadmePath());
  PressHelp();
  const std::string text = HelpText().toStdString();
  for (const char* topic : {"开始朗读", "蓝色", "红色", "文章库", "保存成音频文件", ".lrc", ".srt", "MP3",
                            "Opus", "朗读单词", "eSpeak NG", "Flite", "设置", "Tovrin.ini",
                            "UserStorage.db", "tovrin-say", "F1", "关于 Tovrin"})
    EXPECT_NE(text.find(topic), std::string::npos) << topic;
  // Finds RTF left in the shown text: a backslash followed by small letters, as in \par, or a
  // brace.
  EXPECT_FALSE(std::regex_search(text, std::regex(R"(\\[a-z]+|[{}])"))) << text;
  EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a character the reader could not decode";
  // A lower limit that catches a text cut off partway even if every topic word were still found.
  EXPECT_GT(HelpText().size(), 1500);
}

}  // namespace
}  // namespace tovrin::test
