// Reading the text box aloud: start or resume, pause, stop.
#include <QMessageBox>
#include <QTextEdit>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "speech/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "workspace/hint_balloon.h"
#include "workspace/machine_read_dlg.h"
#include "workspace/read_failure.h"

namespace tovrin {

void CMachineReadDlg::ShowButtonsFor(ReadState state) {
  const ReadButtons buttons = ButtonsFor(state);
  startButton->setVisible(buttons.startShown);
  pauseButton->setVisible(buttons.pauseShown);
  settingsButton->setEnabled(buttons.settingsEnabled);
}

void CMachineReadDlg::ShowReadFailure(const ReadFailure& failure) {
  QMessageBox::information(this, QStringLiteral("提示"), QString::fromStdString(failure.Text()));
}

void CMachineReadDlg::OnStartReading() {
  if (textBox->toPlainText().trimmed().isEmpty()) return;
  if (chooseVoice) chooseVoice();
  speech::SpVoice* voice = speech.voice.get();
  if (!voice) {
    ShowReadFailure(NoVoiceFailure(speech.lastError));
    return;
  }
  // A missing sound server is found by Speak itself, so a server started
  // after the program is used as soon as it answers.
  if (readState == Stopped) {
    const std::u16string text = highlighter.BeginReading();
    const speech::HRESULT hr = voice->Speak(text, speech::SPF_ASYNC, nullptr);
    if (speech::Failed(hr)) {
      highlighter.EndReading();
      ShowReadFailure(SpeakFailure(hr));
      return;
    }
  }
  voice->Resume();
  if (hintTip) hintTip->hide();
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
