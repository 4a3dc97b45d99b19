/*
 * Shares one window among all tests of a suite; between tests only the reading and the text box
 * are reset, so other state carries over.
 */
#include "main_window_fixture.h"

#include <QTest>
#include <QTextEdit>

#include <cstdlib>

#include "controls/xp_button.h"

namespace tovrin::test {

std::unique_ptr<TempDir> MainWindowTest::home_;
std::unique_ptr<CTovrinDlg> MainWindowTest::main_;

void MainWindowTest::StartMainWindow(
    const std::function<void(const std::string& home)>& prepare) {
  home_ = std::make_unique<TempDir>();
  // Files must be in place before the window is built over this folder.
  if (prepare) prepare(home_->path());
  setenv("TOVRIN_HOME", home_->path().c_str(), 1);
  main_ = std::make_unique<CTovrinDlg>();
  main_->OnInitDialog();
  main_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
}

void MainWindowTest::TearDownTestSuite() {
  // The window goes first, while its folder still exists.
  main_.reset();
  home_.reset();
}

void MainWindowTest::SetUp() {
  // A paused reading is stopped too.
  if (main_->readDlg->readState.value() != Stopped) main_->readDlg->OnStopReading();
  main_->readDlg->textBox->clear();
}

CXPButton* MainWindowTest::Button(int id) {
  // Buttons carry their decimal id as object name; an unknown id gives null.
  return main_->readDlg->findChild<CXPButton*>(QString::number(id));
}

void MainWindowTest::FocusTextBox() {
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  main_->readDlg->textBox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return main_->readDlg->textBox->hasFocus(); }));
}

}  // namespace tovrin::test
