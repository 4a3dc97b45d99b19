// Reading the text box aloud: start or resume, pause, stop.
#include <QMessageBox>
#include <QTextEdit>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "speech/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "workspace/machine_read_dlg.h"

namespace tovrin {
namespace {

// Why there is no voice: the engine's own text when it has one.
std::string NoVoiceReason(const CText2Speech& speech) {
  if (!speech.lastError.empty()) return speech.lastError;
  return speech::ResultMessage(speech::E_FAIL);
}

}  // namespace

void CMachineReadDlg::ShowButtonsFor(ReadState state) {
  const ReadButtons buttons = ButtonsFor(state);
  startButton->setVisible(buttons.startShown);
  pauseButton->setVisible(buttons.pauseShown);
  settingsButton->setEnabled(buttons.settingsEnabled);
}

void CMachineReadDlg::ShowNoSpeechMessage(const std::string& reason) {
  QMessageBox::information(this, QStringLiteral("提示"),
                           QStringLiteral("无法朗读：没有可用的语音或声音输出。\n") +
                               QString::fromStdString(reason));
}

void CMachineReadDlg::OnStartReading() {
  if (textBox->toPlainText().trimmed().isEmpty()) return;
  if (chooseVoice) chooseVoice();
  speech::SpVoice* voice = speech.voice.get();
  if (!voice) {
    ShowNoSpeechMessage(NoVoiceReason(speech));
    return;
  }
  // A missing sound server is found by Speak itself, so a server started
  // after the program is used as soon as it answers.
  if (readState == Stopped) {
    const std::u16string text = highlighter.BeginReading();
    const speech::HRESULT hr = voice->Speak(text, speech::SPF_ASYNC, nullptr);
    if (speech::Failed(hr)) {
      highlighter.EndReading();
      ShowNoSpeechMessage(speech::ResultMessage(hr));
      return;
    }
  }
  voice->Resume();
  textBox->setFocus();
  readState = Reading;
  ShowButtonsFor(readState);
  WriteProfileString(WritableFilePath("TovrinApp.ini"), "Prompt", "MRead", "1");
}

void CMachineReadDlg::OnPauseReading() {
  if (speech::SpVoice* voice = speech.voice.get()) voice->Pause();
  readState = Paused;
  ShowButtonsFor(readState);
}

void CMachineReadDlg::OnStopReading() {
  if (speech::SpVoice* voice = speech.voice.get())
    voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  readState = Stopped;
  ShowButtonsFor(readState);
  highlighter.EndReading();
}

void CMachineReadDlg::HighlightSpoken(int start, int end) {
  highlighter.HighlightSpoken(start, end, SettingsPath());
}

// The dialog acts on the main window's engine; its result is not needed here:
// OK has stored the choices, and the highlighter reads them at every word.
void CMachineReadDlg::OnVoiceSettings() {
  CVoiceEngineSetDlg dialog(speech, chooseVoice, window());
  dialog.DoModal();
}

}  // namespace tovrin
