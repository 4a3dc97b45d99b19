// CReadWord: a recording of the word, or the voice.
#include "workspace/read_word.h"

#include <QTextEdit>

#include <filesystem>

#include "core/program_folder.h"
#include "speech/audio_file_render.h"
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
  if (chooseVoice_) chooseVoice_();
  if (!speech_.voice) return;
  // Reading that was paused and then stopped leaves the voice paused.
  speech_.voice->Resume();
  SayOn(*speech_.voice, word);
}

bool CReadWord::Say(const std::u16string& text) {
  if (text.empty()) return false;
  if (chooseVoice_) chooseVoice_();
  if (!speech_.voice) return false;
  if (state_.stopped()) {
    speech_.voice->Resume();
    SayOn(*speech_.voice, text);
    return true;
  }
  // The voice is made anew, so it follows a voice or rate chosen meanwhile;
  // the word it may still be saying goes with it.
  ownVoice_.reset();
  if (speech::Failed(CreateVoiceLike(*speech_.voice, &ownVoice_))) return false;
  if (state_.value() == Paused) return PlayRecordingOf(*ownVoice_, text);
  SayOn(*ownVoice_, text);
  return true;
}

void CReadWord::SayOn(speech::SpVoice& voice, const std::u16string& text) {
  // Through the pronunciation dictionary, as in reading; no events wanted.
  if (!PlayRecordingOf(voice, text)) LexiconSpeech().Speak(voice, speech_.lexicon.get(), text, speech::SPF_ASYNC, nullptr);
}

bool CReadWord::PlayRecordingOf(speech::SpVoice& voice, const std::u16string& word) {
  const std::optional<std::string> name = RecordingName(word);
  if (!name) return false;
  const std::string path = DataFilePath(*name);
  std::error_code ec;
  return std::filesystem::exists(path, ec) && PlayRecording(voice, path);
}

bool CReadWord::PlayRecording(speech::SpVoice& voice, const std::string& path) {
  std::shared_ptr<speech::ISpStream> recording;
  if (speech::Failed(speech::CreateFileStream(&recording))) return false;
  if (speech::Failed(recording->BindToFile(path, speech::SPFM_OPEN_READONLY, speech::SPDFID_WaveFormatEx,
                                           nullptr, 0)))
    return false;
  return speech::Succeeded(voice.SpeakStream(recording, speech::SPF_ASYNC, nullptr));
}

}  // namespace tovrin
