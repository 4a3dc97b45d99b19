// The main window and the workspace as the user sees them on a 1920 x 1080
// screen: size, place, controls, colours, tree, hint balloon, About box and
// the download page.
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>

#include "app/window_placement.h"
#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "library/article_store.h"
#include "main_window_fixture.h"
#include "settings/settings_store.h"
#include "ui_helpers.h"
#include "url_catcher.h"
#include "workspace/control_layout.h"
#include "workspace/hint_balloon.h"

namespace tovrin::test {
namespace {

using WindowTest = MainWindowTest;

TEST_F(WindowTest, MainWindowHasItsCaptionSizeAndPlace) {
  // The pixel figures below hold only for this screen, so another size ends the test at once.
  ASSERT_EQ(main().screen()->geometry().size(), QSize(1920, 1080));
  EXPECT_EQ(main().windowTitle(), QStringLiteral("Tovrin-最好的朗读英文文章的朗读软件"));
  EXPECT_EQ(main().size(), QSize(1843, 864));
  // Centred on the work area: centre minus half the size.
  const QRect work = main().screen()->availableGeometry();
  // Half of each size is taken before subtracting: 960 - 921 = 39 and 540 - 432 = 108 on the full
  // screen. Halving the difference, 77 / 2, would give 38.
  const WindowRect centred = CentreRect({work.x(), work.y(), work.width(), work.height()}, 1843, 864);
  EXPECT_EQ(main().pos(), QPoint(centred.x, centred.y));
  // A panel on the desktop makes the work area smaller and moves the window, so the fixed numbers
  // are checked only without one.
  if (work == QRect(0, 0, 1920, 1080)) {
    EXPECT_EQ(main().pos(), QPoint(39, 108));
  }
  // The user may resize and maximise it.
  EXPECT_EQ(main().minimumSize(), QSize(kMinimumClientWidth, kMinimumClientHeight));
  // Qt's own upper limit, which means that no maximum is set.
  EXPECT_EQ(main().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const Qt::WindowFlags flags = main().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(main().windowIcon().isNull());
}

TEST_F(WindowTest, WorkspaceFillsTheClientArea) {
  // The geometry is relative to the main window, so equality means origin 0, 0 as well as the full
  // size.
  EXPECT_EQ(work().geometry(), main().rect());
  EXPECT_TRUE(work().isVisible());
  // Compares addresses: both must use one and the same speech object, not equal copies.
  EXPECT_EQ(&work().speech, &main().speech);
}

// Ties the layout rules to real widgets: each control carries its id in decimal as object name,
// and must stand where ArrangeControlsRects puts it for this client size.
TEST_F(WindowTest, EveryControlStandsAtItsRectangle) {
  const QRect client = work().rect();
  ASSERT_EQ(client.size(), QSize(1843, 864));
  for (const ControlRect& r : ArrangeControlsRects(0, 0, 1843, 864)) {
    SCOPED_TRACE(r.id);
    auto* control = work().findChild<QWidget*>(QString::number(r.id));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(r.left, r.top, r.width, r.height));
  }
  // Two rectangles written out as numbers, so the test does not rest on the layout function alone.
  EXPECT_EQ(work().textBox->geometry(), QRect(200, 1, 1642, 813));
  EXPECT_EQ(Button(1025)->geometry(), QRect(1523, 824, 300, 26));
}

TEST_F(WindowTest, ButtonsCarryTheirCaptions) {
  const std::pair<int, const char*> captions[] = {
      {1001, "开始朗读"}, {1002, "停止朗读"}, {1003, "设置"},
      {1004, "暂停朗读"}, {1021, "保存"},     {1022, "删除"},
      {1024, "保存成音频文件"}, {1025, "下载四六级，考研，托福等学习软件"}, {1026, "帮助"},
      {1040, "生词本"}};
  for (const auto& [id, caption] : captions) {
    SCOPED_TRACE(id);
    // Fatal, because the next line would use a null button.
    ASSERT_NE(Button(id), nullptr);
    EXPECT_EQ(Button(id)->text(), QString::fromUtf8(caption));
  }
}

TEST_F(WindowTest, BackgroundIsLightBlueAndTextFontIsSong9) {
  const QImage image = work().grab().toImage();
  // Between "帮助" and the download button, below the text box.
  EXPECT_EQ(QColor(image.pixel(760, 836)), QColor(208, 232, 247));
  // Below the button row, which ends at 824 + 26 = 850.
  EXPECT_EQ(QColor(image.pixel(250, 860)), QColor(208, 232, 247));
  EXPECT_EQ(work().textBox->font().family(), QStringLiteral("宋体"));
  EXPECT_EQ(work().textBox->font().pointSize(), 9);
}

TEST_F(WindowTest, FreshInstallationShowsTheRootAloneAndCreatesTheDatabase) {
  QTreeWidget* tree = work().articleTree;
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("用户资料"));
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
  EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
  // The file is there although no article has been saved yet.
  EXPECT_TRUE(std::filesystem::exists(home() + "/UserStorage.db"));
}

TEST_F(WindowTest, StoredTitlesFillTheTreeInStoreOrder) {
  // A store of the test's own on the window's database file; it fills the file before the second
  // workspace below starts.
  CArticleStore store;
  store.SetPath(home() + "/UserStorage.db");
  // Deliberately out of alphabetical order, so a tree that sorted its titles would fail.
  const std::vector<std::string> titles = {"Lesson 2", "lesson 1", "第三课", "Lesson 2b"};
  for (const std::string& t : titles) ASSERT_TRUE(store.SaveArticle("text of " + t, t));
  // A second workspace, since the one from the fixture was started before these titles were saved.
  CMachineReadDlg other(nullptr, main().speech, {});
  other.resize(1843, 864);
  other.OnInitDialog();
  other.show();
  QTreeWidgetItem* root = other.articleTree->topLevelItem(0);
  // The titles arrive right after the window is first painted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->childCount() > 0; }, 5000));
  // The wait above ends at the first child, so the titles must all be there by then.
  ASSERT_EQ(root->childCount(), static_cast<int>(titles.size()));
  for (int i = 0; i < root->childCount(); ++i)
    EXPECT_EQ(root->child(i)->text(0).toStdString(), titles[static_cast<size_t>(i)]);
  EXPECT_FALSE(root->isExpanded());
  // Takes the test's articles out of the database again.
  for (const std::string& t : titles) store.DeleteArticle(t);
}

// Starts a workspace on a text file that has the database's name. The user must be told, and the
// file must keep its content byte for byte.
TEST_F(WindowTest, UnreadableLibraryIsToldAndLeftAsItWas) {
  TempDir other;
  const std::string db = other.File("UserStorage.db");
  const std::string notes = "my notes, not a database\n";
  WriteFile(db, notes);
  // Leads the new workspace to the other folder; it must be set before the workspace is built.
  setenv("TOVRIN_HOME", other.path().c_str(), 1);
  CMachineReadDlg work(nullptr, main().speech, {});
  work.resize(1843, 864);
  work.OnInitDialog();
  work.show();
  // Put back before the wait. The message box may appear only after this, yet it must name the
  // path in the other folder.
  setenv("TOVRIN_HOME", home().c_str(), 1);
  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // Looked up anew on each round, as the box does not exist at first; it must be found and also
    // be visible.
    box = work.findChild<QMessageBox*>(QStringLiteral("libraryUnreadable"));
    return box && box->isVisible();
  }, 5000));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("提示"));
  EXPECT_TRUE(box->text().contains(QString::fromStdString(db)));
  EXPECT_EQ(work.articleTree->topLevelItem(0)->childCount(), 0);
  box->accept();
  // Read after the box is closed, so a write on dismissal would show too.
  EXPECT_EQ(ReadFile(db), notes);
}

struct StateCase {
  const char* name;
  ReadState state;
  bool startShown, pauseShown, settingsEnabled;
};

TEST_F(WindowTest, ReadButtonsFollowTheState) {
  const StateCase cases[] = {{"Reading", Reading, false, true, false},
                             {"Paused", Paused, true, false, false},
                             {"Stopped", Stopped, true, false, true}};
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // State and buttons are set by separate calls. ArrangeControls below gets no state passed in,
    // so the stored one has to agree with the buttons shown.
    work().readState.Set(c.state);
    work().ShowButtonsFor(c.state);
    // A minimise and restore lays the workspace out again: nothing changes.
    work().ArrangeControls();
    EXPECT_EQ(Button(1001)->isVisible(), c.startShown);
    EXPECT_EQ(Button(1004)->isVisible(), c.pauseShown);
    EXPECT_EQ(Button(1003)->isEnabled(), c.settingsEnabled);
    // These stay visible and enabled in all three states, the stop button 1002 included, even when
    // nothing is being read.
    for (int id : {1002, 1021, 1022, 1024, 1025, 1026}) {
      EXPECT_TRUE(Button(id)->isVisible()) << id;
      EXPECT_TRUE(Button(id)->isEnabled()) << id;
    }
  }
}

TEST_F(WindowTest, SystemCommands16To31OpenTheAboutBox) {
  // Both ends of the range and their neighbours: 16 and 31 open the box, 15 and 32 do not.
  const std::pair<int, bool> cases[] = {{16, true}, {31, true}, {32, false}, {0, false}, {15, false}};
  for (const auto& [id, opens] : cases) {
    SCOPED_TRACE(id);
    QString title;
    OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) { title = w->windowTitle(); });
    main().OnSysCommand(id);
    // Gives a box that should not open the chance to appear before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.seen(), opens);
    if (opens) {
      EXPECT_EQ(title, QStringLiteral("关于 Tovrin"));
    }
  }
}

TEST_F(WindowTest, AboutBoxShowsNameMakerSiteAndOk) {
  QStringList texts;
  bool hasIcon = false;
  QString okText;
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    for (QLabel* label : w->findChildren<QLabel*>()) {
      // The texts are collected while the box is open, for the checks after it has closed.
      if (!label->text().isEmpty()) texts << label->text();
      if (!label->pixmap().isNull()) hasIcon = true;
    }
    if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("1"))) okText = ok->text();
  });
  main().OnSysCommand(16);
  // Checked without waiting: the box must have opened before OnSysCommand returns.
  ASSERT_TRUE(watch.seen());
  EXPECT_TRUE(texts.contains(QStringLiteral("Tovrin， Kelvaro")));
  EXPECT_TRUE(texts.contains(QStringLiteral("官方网站: https://www.kelvaro.com/")));
  // Counts only labels with text; the icon is found by its pixmap instead.
  EXPECT_EQ(texts.size(), 3);
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(okText, QStringLiteral("确定"));
}

TEST_F(WindowTest, WindowMenuEndsWithTheAboutItem) {
  QMenu* menu = main().systemMenu;
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  // Guards the access to the last but one action below.
  ASSERT_GE(actions.size(), 2);
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back()->text(), QStringLiteral("关于 Tovrin(&A)..."));
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [](QWidget*) {});
  // The menu item has to lead to a modal window, just as the command called directly does.
  actions.back()->trigger();
  EXPECT_TRUE(watch.seen());
}

TEST_F(WindowTest, RightClickOnTheBackgroundOpensTheWindowMenu) {
  main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  // The focus must be out of the text box, because there a right press on the background opens the
  // text box's own menu instead.
  work().articleTree->setFocus();
  QString name;
  OpenedWindowWatch watch(OpenedWindowWatch::Popup, [&](QWidget* w) { name = w->objectName(); });
  // Lies in the button row between the word book button, which ends at 989 + 70 = 1059, and the
  // download button at 1523.
  QTest::mouseClick(&work(), Qt::RightButton, {}, QPoint(1200, 836));
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen(); }, 3000));
  EXPECT_EQ(name, QStringLiteral("systemMenu"));
}

struct DownloadCase {
  const char* name;
  const char* iniText;  // nullptr: no "Tovrin.ini"
  const char* scheme;
  const char* expectedUrl;
};

TEST_F(WindowTest, DownloadButtonOpensTheMakersDownloadPage) {
  const DownloadCase cases[] = {
      {"DefaultSite", nullptr, "https", "https://www.kelvaro.com/download.htm"},
      {"SiteFromSettings", "[Maker]\nSite=http://soft.example.net/cn\n", "http",
       "http://soft.example.net/cn/download.htm"}};
  const std::string ini = SettingsPath();
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the file, so "DefaultSite" really reads no setting.
    std::filesystem::remove(ini);
    if (c.iniText) WriteFile(ini, c.iniText);
    UrlCatcher catcher;
    // Hands addresses of this scheme to the catcher instead of the system's browser. The scheme
    // has to match the expected address, or the catcher gets nothing.
    QDesktopServices::setUrlHandler(QString::fromLatin1(c.scheme), &catcher, "Catch");
    QTest::mouseClick(Button(1025), Qt::LeftButton);
    // Taken back before the fatal check, which could otherwise leave the test with a handler
    // pointing to a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(c.scheme));
    // Exactly one address for one click; it also guards the index below.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), QString::fromLatin1(c.expectedUrl));
  }
  std::filesystem::remove(ini);
}

// A workspace started on its own, as at a later start of the program.
class StartedWorkspace {
 public:
  // Follows the start order used in the other tests: size first, then OnInitDialog, then show.
  StartedWorkspace() : workspace(nullptr, speech, {}) {
    workspace.resize(1843, 864);
    workspace.OnInitDialog();
    workspace.show();
  }
  // Waits for the hint timer, which decides once.
  bool HintTimerFired() {
    // The spy sees only signals sent after this line. If the timer had already fired, the wait
    // would run for its full 5 seconds and return false, so call this soon after the start.
    QSignalSpy fired(&workspace.hint.hintTimer, &QTimer::timeout);
    return fired.wait(5000);
  }
  // Declared before the workspace, which receives it in its constructor: members are built in this
  // order and destroyed in reverse, so it outlives its user.
  CText2Speech speech;  // never initialised: no voice
  CMachineReadDlg workspace;
};

TEST(HintBalloon, ShownBelowTheTextBoxCornerUntilTheFirstReading) {
  // Declared before the workspace so that the folder is still there while the workspace is
  // destroyed.
  TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  StartedWorkspace started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&started.workspace));
  EXPECT_TRUE(started.workspace.hint.hintTimer.isActive());
  EXPECT_EQ(started.workspace.hint.hintTimer.interval(), 500);
  // Checked within the timer's 500 ms: starting the timer must not show the balloon yet.
  EXPECT_FALSE(started.workspace.hint.hintTip->isVisible());
  ASSERT_TRUE(started.HintTimerFired());
  CHintBalloon* balloon = started.workspace.hint.hintTip;
  EXPECT_TRUE(balloon->isVisible());
  EXPECT_EQ(balloon->text(), QString::fromUtf8(kHintText));
  // The anchor is in screen coordinates, counted from the text box's corner. With that corner at
  // 200, 1 the tip points to 218, 59 within the workspace.
  EXPECT_EQ(balloon->anchor(), started.workspace.textBox->mapToGlobal(QPoint(0, 0)) + QPoint(18, 58));
  EXPECT_TRUE(balloon->hideTimer().isActive());  // it goes away by itself
  EXPECT_EQ(balloon->hideTimer().interval(), 10000);
  EXPECT_FALSE(started.workspace.hint.hintTimer.isActive());  // once per start
}

struct HintInputCase {
  const char* name;
  void (*input)(CMachineReadDlg&);
};

void KeyInTheTextBox(CMachineReadDlg& w) { QTest::keyClick(w.textBox, Qt::Key_A); }
// The click goes to the viewport, the part of the text box that receives mouse events.
void ClickInTheTextBox(CMachineReadDlg& w) {
  QTest::mouseClick(w.textBox->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
}
void ClickOnTheTree(CMachineReadDlg& w) {
  QTest::mouseClick(w.articleTree->viewport(), Qt::LeftButton, {}, QPoint(40, 300));
}
// QTest sends the click to the widget it is given, so the workspace itself gets it.
void RightClickOnTheBackground(CMachineReadDlg& w) {
  QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(1000, 836));
}
void KeyOnAButton(CMachineReadDlg& w) {
  // Tab only moves the focus on, so the hint goes because of the key and not because the button
  // was pressed.
  w.helpButton->setFocus();
  QTest::keyClick(w.helpButton, Qt::Key_Tab);
}

class HintInputTest : public ::testing::TestWithParam<HintInputCase> {};

// The hint stays no longer than the user needs it: the first key or click
// anywhere in the window takes it away.
TEST_P(HintInputTest, FirstKeyOrClickHidesTheHint) {
  TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  StartedWorkspace started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&started.workspace));
  ASSERT_TRUE(started.HintTimerFired());
  // Makes sure there is a hint to hide; without it the last check would pass for nothing.
  ASSERT_TRUE(started.workspace.hint.hintTip->isVisible());
  started.workspace.activateWindow();
  GetParam().input(started.workspace);
  QCoreApplication::processEvents();
  EXPECT_FALSE(started.workspace.hint.hintTip->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, HintInputTest,
                         ::testing::Values(HintInputCase{"KeyInTheTextBox", KeyInTheTextBox},
                                           HintInputCase{"ClickInTheTextBox", ClickInTheTextBox},
                                           HintInputCase{"ClickOnTheTree", ClickOnTheTree},
                                           HintInputCase{"RightClickOnTheBackground",
                                                         RightClickOnTheBackground},
                                           HintInputCase{"KeyOnAButton", KeyOnAButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HintBalloon, InputElsewhereLeavesIt) {
  TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  StartedWorkspace started;
  ASSERT_TRUE(started.HintTimerFired());
  // A window of its own, without a parent, so its input does not belong to the workspace.
  QWidget other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  QTest::mouseClick(&other, Qt::LeftButton);
  QTest::keyClick(&other, Qt::Key_A);
  // The balloon's own hide timer runs for 10000 ms, so it should still be up at this point.
  EXPECT_TRUE(started.workspace.hint.hintTip->isVisible());
}

TEST(HintBalloon, NotShownOnceMReadIsSet) {
  TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  // Written before the workspace starts, as the state that an earlier run would have left.
  ASSERT_TRUE(WriteProfileString(home.File("TovrinApp.ini"), "Prompt", "MRead", "1"));
  StartedWorkspace started;
  // The timer fires even with the value set; the setting only keeps the balloon hidden. Waiting
  // for it makes the next check meaningful.
  ASSERT_TRUE(started.HintTimerFired());
  EXPECT_FALSE(started.workspace.hint.hintTip->isVisible());
}

}  // namespace
}  // namespace tovrin::test
