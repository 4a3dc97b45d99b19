// CReadWord: a recording of the word, or the voice.
#include "workspace/read_word.h"

#include <QTextEdit>

#include <filesystem>

#include "core/program_folder.h"
#include "speech/lexicon_speech.h"
#include "speech/text2speech.h"
#include "text/word_at_caret.h"
#include "workspace/reading_state.h"

namespace tovrin {

CReadWord::CReadWord(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
                     const CReadingState& state)
    : textBox_(textBox), speech_(speech), chooseVoice_(std::move(chooseVoice)), state_(state) {}

void CReadWord::ReadWordAtCaret() {
  if (!state_.stopped()) return;
  // The box's own text, unit for unit with its positions: the engine's copy
  // turns a line end into "。", which would stick to the word before it.
  const std::u16string text = textBox_->toPlainText().toStdU16String();
  if (text.empty()) return;
  const std::u16string word = WordAtCaret(text, textBox_->textCursor().position());
  if (word.empty()) return;
  // Reading that was paused and then stopped leaves the voice paused.
  if (speech_.voice) speech_.voice->Resume();
  if (const std::optional<std::string> name = RecordingName(word)) {
    const std::string path = DataFilePath(*name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && PlayRecording(path)) return;
  }
  if (chooseVoice_) chooseVoice_();
  // Through the pronunciation dictionary, as in reading; no events wanted.
  if (speech_.voice) LexiconSpeech().Speak(*speech_.voice, speech_.lexicon.get(), word, speech::SPF_ASYNC, nullptr);
}

bool CReadWord::PlayRecording(const std::string& path) {
  if (!speech_.voice) return false;
  std::shared_ptr<speech::ISpStream> recording;
  if (speech::Failed(speech::CreateFileStream(&recording))) return false;
  if (speech::Failed(recording->BindToFile(path, speech::SPFM_OPEN_READONLY, speech::SPDFID_WaveFormatEx,
                                           nullptr, 0)))
    return false;
  return speech::Succeeded(speech_.voice->SpeakStream(recording, speech::SPF_ASYNC, nullptr));
}

}  // namespace tovrin
