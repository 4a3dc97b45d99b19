#pragma once
// The voice settings dialog against a real engine and a real "Tovrin.ini"
// in a temporary folder; message boxes are answered and recorded.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "speech/text2speech.h"
#include "speech/voice_engine_set_dlg.h"
#include "temp_dir.h"

class QComboBox;
class QSlider;

namespace tovrin::test {

// Presses OK in every message box that opens, noting its title and text.
// Polls from a timer, so it also answers boxes opened inside a nested loop.
class MessageBoxAnswerer {
 public:
  struct Seen {
    QString title;
    QString text;
    QWidget* parent;
  };
  MessageBoxAnswerer();
  const std::vector<Seen>& seen() const { return seen_; }

 private:
  void Poll();
  QTimer timer_;
  std::vector<Seen> seen_;
};

class VoiceSettingsTest : public ::testing::Test {
 protected:
  // Builds the dialog on `engine` and runs its initialisation as DoModal
  // would, without the modal loop.
  std::unique_ptr<CVoiceEngineSetDlg> Open(CText2Speech& engine);
  std::unique_ptr<CVoiceEngineSetDlg> Open() { return Open(*speech_); }

  void SetUp() override;
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  std::string Ini() const;  // the file's bytes; "" when absent
  void WriteIni(const std::string& text) const;
  bool IniExists() const;
  // The display name of the voice the engine speaks with now.
  static std::string EngineVoiceName(CText2Speech& engine);
  static std::string EngineVoiceName() { return EngineVoiceName(*speech_); }
  static long EngineRate();
  static int EngineVolume();

  static QComboBox* VoiceList(CVoiceEngineSetDlg& d);
  static std::vector<std::string> Entries(CVoiceEngineSetDlg& d);

  static CText2Speech& speech() { return *speech_; }
  bool voiceChosen = false;
  std::unique_ptr<TempDir> home;
  MessageBoxAnswerer answerer;

 private:
  static CText2Speech* speech_;
};

}  // namespace tovrin::test
