// Reading the text box aloud: start or resume, pause, stop.
#include <QCheckBox>
#include <QMessageBox>
#include <QTextEdit>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "settings/settings_store.h"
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
  previousButton->setEnabled(buttons.stepsEnabled);
  nextButton->setEnabled(buttons.stepsEnabled);
}

void CMachineReadDlg::ShowReadFailure(const ReadFailure& failure) {
  QMessageBox::information(this, QStringLiteral("提示"), QString::fromStdString(failure.Text()));
}

void CMachineReadDlg::OnStartReading() { StartReading(std::nullopt); }

void CMachineReadDlg::StartReading(std::optional<int> from) {
  if (textBox->toPlainText().trimmed().isEmpty()) return;
  if (chooseVoice) chooseVoice();
  speech::SpVoice* voice = speech.voice.get();
  if (!voice) {
    ShowReadFailure(NoVoiceFailure(speech.lastError));
    return;
  }
  // A missing sound server is found by Speak itself, so a server started
  // after the program is used as soon as it answers.
  std::optional<int> shown;  // coloured at once, before its words are heard
  if (readState == Stopped) {
    const std::u16string text = highlighter.BeginReading();
    const speech::HRESULT hr = reader.Begin(text, from, repeatButton->isChecked());
    if (speech::Failed(hr)) {
      reader.Stop();
      highlighter.EndReading();
      ShowReadFailure(SpeakFailure(hr));
      return;
    }
    if (from || reader.practice()) shown = reader.current();
  } else if (from) {
    // Already reading: the caret's sentence of the text being read.
    if (const std::optional<int> index = reader.IndexAt(*from)) JumpToSentence(*index);
  }
  voice->Resume();
  reader.Resume();
  if (hintTip) hintTip->hide();
  textBox->setFocus();
  readState = Reading;
  ShowButtonsFor(readState);
  if (shown) ShowSentence(*shown);
  WriteProfileString(WritableFilePath("TovrinApp.ini"), "Prompt", "MRead", "1");
}

void CMachineReadDlg::OnPauseReading() {
  if (speech::SpVoice* voice = speech.voice.get()) voice->Pause();
  reader.Pause();
  place.Save();
  readState = Paused;
  ShowButtonsFor(readState);
}

void CMachineReadDlg::OnStopReading() {
  if (speech::SpVoice* voice = speech.voice.get())
    voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  reader.Stop();
  place.Save();
  readState = Stopped;
  ShowButtonsFor(readState);
  highlighter.EndReading();
}

void CMachineReadDlg::HighlightSpoken(int start, int end) {
  highlighter.HighlightSpoken(start, end, SettingsPath());
  const TextRange sentence = highlighter.sentence();
  if (highlighter.TextIsCurrent() && sentence.end > sentence.start) place.Read(sentence.start);
}

// The dialog acts on the main window's engine; its result is not needed here:
// OK has stored the choices, and the highlighter reads them at every word.
void CMachineReadDlg::OnVoiceSettings() {
  CVoiceEngineSetDlg dialog(speech, chooseVoice, window());
  dialog.DoModal();
}

}  // namespace tovrin
