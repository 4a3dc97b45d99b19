// CReadAloud: start, pause, stop and the voice's events while reading.
#include "workspace/read_aloud.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "controls/notice_box.h"
#include "settings/practice_settings.h"
#include "settings/settings_store.h"
#include "workspace/read_failure.h"

namespace tovrin {
namespace {

// Whether the text box holds nothing but white space, looked at a paragraph
// at a time: a copy of a long article would cost its size again.
bool HoldsOnlyBlanks(const QTextDocument& doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    if (!block.text().trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

// The reader is given a function, not values, so the practice settings are read from the file
// whenever it asks for them. The reading state is shared by reference with the workspace, whose
// buttons follow it.
CReadAloud::CReadAloud(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
                       CReadingState& state, QWidget* messageOwner)
    : highlighter(textBox),
      reader(speech, [] { return ReadPracticeSettings(SettingsPath()); }),
      textBox_(textBox),
      speech_(speech),
      chooseVoice_(std::move(chooseVoice)),
      state_(state),
      messageOwner_(messageOwner) {
  // Reaching the end of the text takes the same path as the stop button.
  connect(&reader, &CSentenceReader::finished, this, &CReadAloud::Stop);
  connect(&reader, &CSentenceReader::failed, this, &CReadAloud::OnReadingFailed);
  connect(&reader, &CSentenceReader::sentenceStarted, this, &CReadAloud::ShowSentence);
}

void CReadAloud::ShowFailure(const ReadFailure& failure) {
  ShowNotice(messageOwner_, QString::fromStdString(failure.Text()));
}

void CReadAloud::Start(std::optional<int> from, bool practice) {
  if (HoldsOnlyBlanks(*textBox_->document())) return;
  if (chooseVoice_) chooseVoice_();
  speech::SpVoice* voice = speech_.voice.get();
  if (!voice) {
    ShowFailure(NoVoiceFailure(speech_.lastError));
    return;
  }
  // A missing sound server is found by Speak itself, so a server started
  // after the program is used as soon as it answers.
  std::optional<int> shown;  // coloured at once, before its words are heard
  if (state_.stopped()) {
    std::u16string text = highlighter.BeginReading();
    const speech::HRESULT hr = reader.Begin(std::move(text), from, practice);
    if (speech::Failed(hr)) {
      reader.Stop();
      highlighter.EndReading();
      ShowFailure(SpeakFailure(hr, speech_.voice.get()));
      return;
    }
    if (from || reader.practice()) shown = reader.current();
  } else if (from) {
    // Already reading: the caret's sentence of the text being read.
    if (const std::optional<int> index = reader.IndexAt(*from)) JumpToSentence(*index);
  }
  voice->Resume();
  reader.Resume();
  textBox_->setFocus();
  state_.Set(Reading);
  if (shown) ShowSentence(*shown);
  emit started();
}

void CReadAloud::Pause() {
  if (speech::SpVoice* voice = speech_.voice.get()) voice->Pause();
  reader.Pause();
  state_.Set(Paused);
}

void CReadAloud::Stop() {
  // An empty text with the purge flag speaks nothing but throws away what is still queued.
  if (speech::SpVoice* voice = speech_.voice.get())
    voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  reader.Stop();
  state_.Set(Stopped);
  highlighter.EndReading();
}

void CReadAloud::JumpToSentence(int index) {
  const speech::HRESULT hr = reader.JumpTo(index);
  if (speech::Failed(hr)) {
    OnReadingFailed(hr);
    return;
  }
  ShowSentence(index);
}

void CReadAloud::ShowSentence(int index) {
  if (state_.stopped() || index < 0 || index >= reader.sentences().size()) return;
  const int start = reader.sentences()[index].start;
  // An empty range, as no word has been heard yet: a sentence at 40 passes (40, 40).
  HighlightSpoken(start, start);
}

void CReadAloud::HighlightSpoken(int start, int end) {
  highlighter.HighlightSpoken(start, end, SettingsPath());
  if (!highlighter.TextIsCurrent()) return;
  // Where the marks stand now (they follow the user's edits); the voice's
  // own place when a colour is switched off.
  const TextRange sentence = highlighter.sentence();
  const TextRange word = highlighter.word();
  if (sentence.end > sentence.start) emit sentenceRead(sentence.start);
  // With the sentence at 40 to 75 and the word at 52 to 57 this sends (40, 52); an empty range
  // falls back to start.
  emit spoken(sentence.end > sentence.start ? sentence.start : start, word.end > word.start ? word.start : start);
}

void CReadAloud::OnWordBoundary(uint32_t stream, int start, int end) {
  if (const std::optional<TextRange> word = reader.WordHeard(stream, start, end))
    HighlightSpoken(word->start, word->end);
}

void CReadAloud::OnStreamEnd(uint32_t stream, uint64_t audioBytes) { reader.StreamEnded(stream, audioBytes); }

void CReadAloud::OnSoundOutputLost(speech::HRESULT hr) {
  Stop();
  ShowFailure(SoundLostFailure(hr, speech_.voice.get()));
}

void CReadAloud::OnReadingFailed(speech::HRESULT hr) {
  // Stopped first, so the buttons and colours are already settled when the notice appears.
  Stop();
  ShowFailure(SpeakFailure(hr, speech_.voice.get()));
}

}  // namespace tovrin
