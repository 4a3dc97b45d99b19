// The main window and every dialog on the screen this test program runs on:
// run as it is (1920 x 1080), with QT_SCALE_FACTOR=2 and on a 1366 x 768
// screen (see tests/CMakeLists.txt). Each window fits on the screen, and no
// control of it overlaps another or leaves it. Also: the window resized
// and its size and place kept for the next start.
#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <cstdlib>

#include "controls/button_xp.h"
#include "controls/notice_box.h"
#include "controls/sx_group_box.h"
#include "controls/xp_button.h"
#include "library/about_dlg.h"
#include "library/help_dlg.h"
#include "library/title_dlg.h"
#include "main_window_fixture.h"
#include "settings/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "workspace/control_layout.h"
#include "workspace/save_audio_dialog.h"

namespace tovrin::test {
namespace {

QString Where(const QWidget* w) {
  const QRect r = w->geometry();
  return QStringLiteral("%1 at %2,%3 %4x%5").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window, frame included, on its screen's work area.
void ExpectOnScreen(QWidget* window) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect work = window->screen()->availableGeometry();
  EXPECT_TRUE(work.contains(window->frameGeometry()))
      << window->objectName().toStdString() << ": " << Where(window).toStdString() << " on a work area of "
      << work.width() << "x" << work.height();
}

// The shown controls laid directly on `surface`: each inside it, none over
// another. A group frame encloses controls, so frames are compared with
// frames only. A caption must fit its button.
void ExpectTidy(QWidget* surface, const QSet<QString>& sharingAPlace = {}) {
  QList<QWidget*> shown;
  for (QWidget* w : surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible() && !w->isWindow()) shown << w;
  ASSERT_FALSE(shown.isEmpty());
  for (QWidget* w : shown) {
    EXPECT_TRUE(surface->rect().contains(w->geometry())) << Where(w).toStdString() << " leaves " << Where(surface).toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4)
          << button->text().toStdString() << " is cut off";
  }
  for (QWidget* a : shown)
    for (QWidget* b : shown) {
      if (a >= b) continue;
      const bool frameA = qobject_cast<CSxGroupBox*>(a), frameB = qobject_cast<CSxGroupBox*>(b);
      if (frameA != frameB) continue;
      if (sharingAPlace.contains(a->objectName()) && sharingAPlace.contains(b->objectName())) continue;
      EXPECT_FALSE(a->geometry().intersects(b->geometry())) << Where(a).toStdString() << " over " << Where(b).toStdString();
    }
}

using WindowFitTest = MainWindowTest;

TEST_F(WindowFitTest, MainWindowFitsWithEveryControlInSight) {
  ExpectOnScreen(&main());
  EXPECT_EQ(work().geometry(), main().rect());
  ExpectTidy(&work());
  EXPECT_EQ(work().articleTree->width(), 200);
}

TEST_F(WindowFitTest, ResizedTo1400x700TheTextBoxShrinksAndEveryButtonStays) {
  const QSize before = main().size();
  main().resize(1400, 700);
  ASSERT_TRUE(QTest::qWaitFor([] { return main().size() == QSize(1400, 700); }));
  EXPECT_EQ(work().articleTree->width(), 200);
  EXPECT_EQ(work().textBox->width(), 1400 - 1 - 200);
  for (int id : {1021, 1022, 1030, 1001, 1002, 1024, 1003, 1026, 1005, 1006, 1007, 1040, 1025})
    EXPECT_TRUE(work().findChild<QWidget*>(QString::number(id))->isVisible()) << id;
  ExpectTidy(&work());
  main().resize(before);
}

TEST_F(WindowFitTest, TheSmallestWindowKeepsEveryControlInSight) {
  const QSize before = main().size();
  main().resize(main().minimumSize());
  ASSERT_TRUE(QTest::qWaitFor([] { return main().size() == main().minimumSize(); }));
  ExpectTidy(&work());
  main().resize(before);
}

TEST_F(WindowFitTest, VoiceSettingsDialogFitsAndScrollsWhatDoesNotFit) {
  CVoiceEngineSetDlg dialog(main().speech, [] { main().ChooseVoiceAtStart(); }, &main());
  dialog.OnInitDialog();
  ExpectOnScreen(&dialog);
  ExpectTidy(&dialog);  // OK, Cancel and the page's scroll area
  ExpectTidy(dialog.page);
  EXPECT_TRUE(dialog.okButton->isVisible());
  EXPECT_TRUE(dialog.cancelButton->isVisible());
  // The whole page can be scrolled into sight.
  QScrollArea* area = dialog.scrollArea;
  const QSize view = area->viewport()->size();
  EXPECT_EQ(view.width() + area->horizontalScrollBar()->maximum(), dialog.page->width());
  EXPECT_EQ(view.height() + area->verticalScrollBar()->maximum(), dialog.page->height());
  dialog.reject();
}

TEST_F(WindowFitTest, TheSmallDialogsFit) {
  CTitleDlg title(&main());
  title.show();
  ExpectOnScreen(&title);
  ExpectTidy(&title);
  title.reject();

  work().OnHelp();
  ASSERT_NE(work().help.helpDlg, nullptr);
  ExpectOnScreen(work().help.helpDlg);
  ExpectTidy(work().help.helpDlg);
  work().help.helpDlg->hide();

  CAboutDlg about(QStringLiteral("https://www.kelvaro.com/"), &main());
  about.show();
  ExpectOnScreen(&about);
  about.reject();

  std::unique_ptr<QMessageBox> box(MakeMessageBox(
      &main(), QMessageBox::Warning,
      QStringLiteral("无法打开或创建文章库：\n/home/学生/.local/share/tovrin/UserStorage.db\n它可能不是有效的数据库、"
                     "正被另一个程序使用，或所在文件夹不可写。该文件未作任何改动。"),
      QMessageBox::Ok));
  box->show();
  ExpectOnScreen(box.get());
  box->reject();

  CSaveAudioDlg files(&main());
  files.show();
  ExpectOnScreen(&files);
  files.reject();
}

// ---- The size and place of the last run ----------------------------------

class PlacementMemory : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TOVRIN_HOME", home.path().c_str(), 1); }
  static QRect Started(CTovrinDlg& window) {
    window.OnInitDialog();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window.geometry();
  }
  TempDir home;
};

TEST_F(PlacementMemory, SizeAndPlaceComeBackAtTheNextStart) {
  const QRect left(20, 20, 500, 320);  // on every screen these tests run on
  {
    CTovrinDlg first;
    Started(first);
    first.setGeometry(left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.geometry() == left; }));
    ASSERT_TRUE(first.close());
  }
  EXPECT_EQ(GetProfileString(home.File("TovrinApp.ini"), "Window", "Placement", ""), "20,20,500,320,0");
  CTovrinDlg next;
  EXPECT_EQ(Started(next), left);
}

TEST_F(PlacementMemory, APlaceOnAScreenThatIsGoneGivesTheStartPlace) {
  CTovrinDlg fresh;
  const QRect start = Started(fresh);
  ASSERT_TRUE(WriteProfileString(home.File("TovrinApp.ini"), "Window", "Placement", "9000,9000,800,600,0"));
  CTovrinDlg next;
  EXPECT_EQ(Started(next), start);
}

}  // namespace
}  // namespace tovrin::test
