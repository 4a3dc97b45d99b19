/*
 * Supplies the dialog tests with a shared speech engine, a settings file of their own and helpers
 * that read back the state of engine, file and list. The engine is created once per suite and
 * reset before each test, while the temporary folder is replaced each time. Message boxes are
 * closed by a timer that runs inside their modal loop and notes what they said, so a test does not
 * hang on them.
 */
#include "voice_settings_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <filesystem>

#include "core/text_codec.h"
#include "settings/settings_store.h"
#include "speech/voice_choice.h"

namespace tovrin::test {

CText2Speech* VoiceSettingsTest::speech_ = nullptr;

// The timer polls every 10 ms; it needs a running event loop, which a modal box provides while it
// is open.
MessageBoxAnswerer::MessageBoxAnswerer() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

void MessageBoxAnswerer::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  // The texts are copied before accept, after which the box may be gone.
  seen_.push_back({box->windowTitle(), box->text(), box->parentWidget()});
  box->accept();
}

void VoiceSettingsTest::SetUpTestSuite() {
  speech_ = new CText2Speech;
  // 1 is the success value. The object exists even if this fails, and TearDownTestSuite deletes
  // it.
  ASSERT_EQ(speech_->Initialize({}), 1) << speech_->lastError;
}

void VoiceSettingsTest::TearDownTestSuite() {
  delete speech_;
  speech_ = nullptr;
}

// Each test begins with no settings file and the engine as the runtime starts it.
void VoiceSettingsTest::SetUp() {
  home = std::make_unique<TempDir>();
  SettingsPath() = home->File("Tovrin.ini");
  // The queue is emptied before Resume; the other way round, leftover speech of a paused test
  // would be heard again.
  speech_->voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  speech_->voice->Resume();
  speech_->voice->SetVoice(nullptr);
  speech_->voice->SetRate(0);
  speech_->voice->SetVolume(100);
}

std::unique_ptr<CVoiceEngineSetDlg> VoiceSettingsTest::Open(CText2Speech& engine) {
  auto dialog = std::make_unique<CVoiceEngineSetDlg>(
      engine, [this, &engine] {
        if (engine.voice) ChooseVoiceAtStart(engine, voiceChosen, SettingsPath());
      });
  dialog->OnInitDialog();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  return dialog;
}

std::string VoiceSettingsTest::Ini() const {
  return IniExists() ? ReadFile(SettingsPath()) : std::string();
}

void VoiceSettingsTest::WriteIni(const std::string& text) const { WriteFile(SettingsPath(), text); }

bool VoiceSettingsTest::IniExists() const { return std::filesystem::exists(SettingsPath()); }

std::string VoiceSettingsTest::EngineVoiceName(CText2Speech& engine) {
  speech::SpObjectToken token;
  if (!engine.voice || speech::Failed(engine.voice->GetVoice(&token))) return {};
  std::u16string name;
  ReadTokenDescription(token, UserDefaultUILanguage(), &name);
  return Utf16ToUtf8(name);
}

long VoiceSettingsTest::EngineRate() {
  // -99 lies outside the rate range, as 999 below lies outside the volume range, so a getter that
  // writes nothing shows up in the comparison.
  long rate = -99;
  speech_->voice->GetRate(&rate);
  return rate;
}

int VoiceSettingsTest::EngineVolume() {
  uint16_t volume = 999;
  speech_->voice->GetVolume(&volume);
  return volume;
}

QComboBox* VoiceSettingsTest::VoiceList(CVoiceEngineSetDlg& d) {
  return d.findChild<QComboBox*>(QStringLiteral("1006"));
}

std::vector<std::string> VoiceSettingsTest::Entries(CVoiceEngineSetDlg& d) {
  std::vector<std::string> entries;
  QComboBox* list = VoiceList(d);
  for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
  return entries;
}

}  // namespace tovrin::test
