// "设置" opens the voice settings dialog on the main window's engine, and
// what the dialog stores reaches "Tovrin.ini" only through OK.
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

#include <filesystem>

#include "controls/xp_button.h"
#include "core/text_codec.h"
#include "main_window_fixture.h"
#include "settings/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

// Leaves no stored voice, rate or volume behind for the tests that follow.
class SettingsButtonTest : public MainWindowTest {
 protected:
  // Removing the file is not enough: OK also changes the running engine, so its voice, rate and
  // volume are put back as well.
  void TearDown() override {
    std::filesystem::remove(SettingsPath());
    main().voiceChosen = false;
    main().speech.voice->SetVoice(nullptr);
    main().speech.voice->SetRate(0);
    main().speech.voice->SetVolume(100);
  }
};

// Copied out while the dialog is open, because the tests look at these values after it has closed.
struct Seen {
  bool settingsDialog = false;
  QString title;
  QSize size;
};

// Clicks "设置"; `inside` runs in the open dialog, which is then cancelled.
Seen ClickSettings(QWidget* settingsButton, std::function<void(QWidget*)> inside) {
  Seen seen;
  // The watch has to stand before the click: the modal dialog runs inside the click, which returns
  // only once the dialog is closed.
  OpenedWindowWatch watch(OpenedWindowWatch::Modal, [&](QWidget* w) {
    seen.settingsDialog = qobject_cast<CVoiceEngineSetDlg*>(w) != nullptr;
    seen.title = w->windowTitle();
    seen.size = w->size();
    if (inside) inside(w);
  });
  QTest::mouseClick(settingsButton, Qt::LeftButton);
  // Without this check, a click that opened nothing would just hand back the default values.
  EXPECT_TRUE(watch.seen());
  return seen;
}

TEST_F(SettingsButtonTest, OpensTheDialogAndEscWritesNoRate) {
  std::filesystem::remove(SettingsPath());
  const Seen seen = ClickSettings(Button(1003), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_TRUE(seen.settingsDialog);
  EXPECT_EQ(seen.title, QStringLiteral("语音引擎设置"));
  EXPECT_EQ(seen.size, QSize(800, 650));
  // "absent" is the fallback passed in, so getting it back means the key was never written; the
  // file was removed first so that no earlier value can answer.
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Rate", "absent"), "absent");
  EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog is gone";
}

TEST_F(SettingsButtonTest, EnterStoresRateVolumeAndBothSwitches) {
  std::filesystem::remove(SettingsPath());
  ClickSettings(Button(1003), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
  // Only the presence of the four keys is checked here, not their values.
  for (const auto& [section, key] : {std::pair{"Voice", "Rate"}, {"Voice", "Volume"},
                                     {"Set", "ColorSentence"}, {"Set", "ColorWord"}})
    EXPECT_NE(GetProfileString(SettingsPath(), section, key, "absent"), "absent") << key;
}

// Asks the engine itself for its current voice, so the name does not depend on what the dialog or
// the settings file says.
std::string VoiceName(CText2Speech& engine) {
  speech::SpObjectToken token;
  engine.voice->GetVoice(&token);
  std::u16string name;
  ReadTokenDescription(token, UserDefaultUILanguage(), &name);
  return Utf16ToUtf8(name);
}

TEST_F(SettingsButtonTest, OkChangesTheReadingAtTheNextStart) {
  const QString picked = QStringLiteral("eSpeak NG English (Scotland)");
  ClickSettings(Button(1003), [&](QWidget* w) {
    auto* dialog = qobject_cast<CVoiceEngineSetDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    // If the voice is not installed, findText gives -1, which clears the selection, and the
    // comparison of names below fails.
    dialog->voiceList->setCurrentIndex(dialog->voiceList->findText(picked));
    dialog->ApplySelectedVoice();
    // 5 and 40 differ from the 0 and 100 that TearDown restores, so values left unchanged cannot
    // pass for the chosen ones.
    dialog->rateTrackBar->setValue(5);
    dialog->volumeTrackBar->setValue(40);
    QTest::keyClick(w, Qt::Key_Return);
  });
  work().textBox->setPlainText(QStringLiteral("The settings apply to this reading."));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_EQ(work().readState.value(), Reading);
  long rate = 0;
  uint16_t volume = 0;
  main().speech.voice->GetRate(&rate);
  main().speech.voice->GetVolume(&volume);
  EXPECT_EQ(VoiceName(main().speech), picked.toStdString());
  EXPECT_EQ(rate, 5);
  EXPECT_EQ(volume, 40);
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Name", "?"), picked.toStdString());
  // The section is spelt "voice" here and "Voice" above: the lookup must ignore case, or the
  // fallback 0 would come back instead of 5.
  EXPECT_EQ(GetProfileInt(SettingsPath(), "voice", "Rate", 0), 5);
  EXPECT_EQ(GetProfileInt(SettingsPath(), "voice", "Volume", 0), 40);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
}

}  // namespace
}  // namespace tovrin::test
