// "朗读单词": the word at the caret, from its recording when the data folders
// hold one, else spoken by the voice.
#include <QTextEdit>

#include <filesystem>

#include "core/program_folder.h"
#include "workspace/machine_read_dlg.h"
#include "text/spoken_text.h"
#include "text/word_at_caret.h"

namespace tovrin {

void CMachineReadDlg::OnReadWord() {
  if (readState != Stopped) return;
  if (textBox->toPlainText().isEmpty()) return;
  const std::u16string text = EngineText(textBox->document()->toRawText().toStdU16String());
  const std::u16string word = WordAtCaret(text, textBox->textCursor().position());
  if (word.empty()) return;
  // Reading that was paused and then stopped leaves the voice paused.
  if (speech.voice) speech.voice->Resume();
  if (const std::optional<std::string> name = RecordingName(word)) {
    const std::string path = DataFilePath(*name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && PlayRecording(path)) return;
  }
  if (chooseVoice) chooseVoice();
  if (speech.voice) speech.voice->Speak(word, speech::SPF_ASYNC, nullptr);
}

// False when the file is no audio the runtime can read: the word is then spoken.
bool CMachineReadDlg::PlayRecording(const std::string& path) {
  if (!speech.voice) return false;
  std::shared_ptr<speech::ISpStream> recording;
  if (speech::Failed(speech::CreateFileStream(&recording))) return false;
  if (speech::Failed(recording->BindToFile(path, speech::SPFM_OPEN_READONLY, speech::SPDFID_WaveFormatEx,
                                           nullptr, 0)))
    return false;
  return speech::Succeeded(speech.voice->SpeakStream(recording, speech::SPF_ASYNC, nullptr));
}

}  // namespace tovrin
