// "设置" opens the voice settings dialog on the main window's engine, and
// what the dialog stores reaches "Tovrin.ini" only through OK.
#include <QTest>

#include <filesystem>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "speech/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

using SettingsButtonTest = MainWindowTest;

struct Seen {
  bool settingsDialog = false;
  QString title;
  QSize size;
};

// Clicks "设置"; `inside` runs in the open dialog, which is then cancelled.
Seen ClickSettings(QWidget* settingsButton, std::function<void(QWidget*)> inside) {
  Seen seen;
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    seen.settingsDialog = qobject_cast<CVoiceEngineSetDlg*>(w) != nullptr;
    seen.title = w->windowTitle();
    seen.size = w->size();
    if (inside) inside(w);
  });
  QTest::mouseClick(settingsButton, Qt::LeftButton);
  EXPECT_TRUE(watch.seen());
  return seen;
}

TEST_F(SettingsButtonTest, OpensTheDialogAndEscWritesNoRate) {
  std::filesystem::remove(SettingsPath());
  const Seen seen = ClickSettings(Button(1003), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_TRUE(seen.settingsDialog);
  EXPECT_EQ(seen.title, QStringLiteral("语音引擎设置"));
  EXPECT_EQ(seen.size, QSize(800, 620));
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Rate", "absent"), "absent");
  EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog is gone";
}

TEST_F(SettingsButtonTest, EnterStoresRateVolumeAndBothSwitches) {
  std::filesystem::remove(SettingsPath());
  ClickSettings(Button(1003), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
  for (const auto& [section, key] : {std::pair{"Voice", "Rate"}, {"Voice", "Volume"},
                                     {"Set", "ColorSentence"}, {"Set", "ColorWord"}})
    EXPECT_NE(GetProfileString(SettingsPath(), section, key, "absent"), "absent") << key;
}

}  // namespace
}  // namespace tovrin::test
