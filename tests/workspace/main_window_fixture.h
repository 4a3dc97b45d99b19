#pragma once
// One real main window per test program, started as the program starts it,
// with its program folder (INI files, database) in a temporary folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/tovrin_dlg.h"
#include "temp_dir.h"
#include "workspace/machine_read_dlg.h"

class CXPButton;

namespace tovrin::test {

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartMainWindow(nullptr); }
  // Starts the window over a fresh program folder that `prepare`, when
  // given, fills first (a database, INI files).
  static void StartMainWindow(const std::function<void(const std::string& home)>& prepare);
  static void TearDownTestSuite();
  void SetUp() override;

  static CTovrinDlg& main() { return *main_; }
  static CMachineReadDlg& work() { return *main_->readDlg; }
  static const std::string& home() { return home_->path(); }
  static CXPButton* Button(int id);
  // Makes the main window active and gives the text box the focus.
  static void FocusTextBox();

 private:
  static std::unique_ptr<TempDir> home_;
  static std::unique_ptr<CTovrinDlg> main_;
};

}  // namespace tovrin::test
