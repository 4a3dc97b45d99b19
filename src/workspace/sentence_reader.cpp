/*
 * Drives the voice through a captured text, either as one stream to the end or, in practice, as
 * one stream per reading with timed silences between. Begin and JumpTo start a stream; after that
 * StreamEnded and GapEnded work out the next step, and Advance turns it into a silence, another
 * reading, a wait for the learner or finished(). Voice events count only when their number equals
 * stream_, which is 0 while no stream is expected, so late events are dropped. Emitting finished()
 * does not clear the reading state; Stop does.
 */
#include "workspace/sentence_reader.h"

namespace tovrin {

using namespace speech;

CSentenceReader::CSentenceReader(CText2Speech& speech, std::function<PracticeSettings()> settings)
    : speech_(speech), settings_(std::move(settings)) {
  gapTimer_.setSingleShot(true);
  // Qt's default coarse timer may be off by about 5%, which is 200 ms on a silence of 4000 ms.
  gapTimer_.setTimerType(Qt::PreciseTimer);
  connect(&gapTimer_, &QTimer::timeout, this, &CSentenceReader::GapEnded);
}

// The two whole-text paths leave a pending silence, the waiting flag and a practice rate as they
// are, so an earlier reading has to be ended with Stop first.
HRESULT CSentenceReader::Begin(std::u16string text, std::optional<int> position, bool practice) {
  text_ = std::make_shared<const std::u16string>(std::move(text));
  // Built from the shared copy, because the parameter has just been moved from.
  sentences_ = SentenceList(*text_);
  practice_ = practice;
  paused_ = false;
  active_ = true;
  const std::optional<int> first = sentences_.IndexAt(position.value_or(0));
  if (!first) {  // nothing but blanks and marks: the text as it is
    current_ = -1;
    wholeText_ = true;
    return Speak(0, static_cast<int>(text_->size()), false);
  }
  // Starts at 0, not at the first sentence, so leading blanks are included and Speak still sees
  // the whole text, which may be markup.
  if (!position && !practice_) {  // from the very start, as the text stands
    current_ = *first;
    wholeText_ = true;
    return Speak(0, static_cast<int>(text_->size()), false);
  }
  return SpeakFrom(*first, false);
}

HRESULT CSentenceReader::JumpTo(int index) {
  if (!active_ || index < 0 || index >= sentences_.size()) return E_INVALIDARG;
  return SpeakFrom(index, true);
}

std::optional<int> CSentenceReader::Neighbour(int direction) const {
  // current_ is -1 for a text without sentences, so there is nothing to step from.
  if (!active_ || current_ < 0) return std::nullopt;
  return direction < 0 ? sentences_.Previous(current_) : sentences_.Next(current_);
}

void CSentenceReader::Pause() {
  paused_ = true;
  // With no timer running, a silence held by an earlier Pause keeps its length. Otherwise the rest
  // is stored: 4000 ms paused after 1500 leaves 2500.
  if (!gapTimer_.isActive()) return;
  gapRemainingMs_ = std::max(gapTimer_.remainingTime(), 0);
  gapTimer_.stop();
}

void CSentenceReader::Resume() {
  paused_ = false;
  // Only a negative value means that nothing is held; a held 0 still starts the timer, which then
  // fires at once.
  if (gapRemainingMs_ < 0) return;
  gapTimer_.start(gapRemainingMs_);
  gapRemainingMs_ = -1;
}

void CSentenceReader::Stop() {
  // Comes first, so that gapOver(false) is emitted while the reading is still active and current_
  // still names its sentence.
  CutGap();
  RestoreRate();
  waiting_ = false;
  gapTimer_.stop();
  gapRemainingMs_ = -1;
  active_ = false;
  paused_ = false;
  stream_ = 0;
  current_ = -1;
}

std::optional<TextRange> CSentenceReader::WordHeard(uint32_t stream, int start, int end) {
  if (!active_ || stream != stream_) return std::nullopt;
  // Two steps back to the captured text: MapRange undoes dictionary replacements, then the offset
  // is added. In a stream that begins at 120, a word at 5 to 9 lies at 125 to 129.
  const TextRange word = spoken_.MapRange(start, end);
  const int at = offset_ + word.start;
  if (wholeText_ && !sentences_.empty()) current_ = *sentences_.IndexAt(at);
  return TextRange{at, offset_ + word.end};
}

void CSentenceReader::StreamEnded(uint32_t stream, uint64_t audioBytes) {
  if (!active_ || stream != stream_) return;
  // Tested before practice_, because practice switched on during a whole-text stream does not
  // change what its end means.
  if (wholeText_) {
    emit finished();
    return;
  }
  if (!practice_) {  // switched off during this reading
    ReadOnAfter(step_.sentence);
    return;
  }
  // The settings are asked for anew here, and the length of the audio just heard becomes the basis
  // for the silence.
  step_ = NextPracticeStep(step_, sentences_.size(), settings_());
  Advance(static_cast<int64_t>(StreamOffsetMs(audioBytes)));
}

HRESULT CSentenceReader::SpeakFrom(int index, bool purge) {
  CutGap();
  waiting_ = false;
  current_ = index;
  if (practice_) {
    step_ = PracticeStart(index);
    return SpeakReading(purge);
  }
  RestoreRate();
  wholeText_ = true;
  return Speak(sentences_[index].start, static_cast<int>(text_->size()), purge);
}

HRESULT CSentenceReader::SpeakReading(bool purge) {
  wholeText_ = false;
  current_ = step_.sentence;
  ApplyReadingRate();
  const TextRange sentence = sentences_[step_.sentence];
  const HRESULT hr = Speak(sentence.start, sentence.end, purge);
  // Announced only once the voice has accepted the text, so listeners never prepare for a reading
  // that failed to start.
  if (Succeeded(hr)) emit readingStarted(step_.sentence, step_.reading);
  return hr;
}

// A reading is a Speak of its own, so a rate set just before applies to it alone.
void CSentenceReader::ApplyReadingRate() {
  if (!speech_.voice) return;
  const std::optional<int> rate = PracticeRate(settings_(), step_.reading);
  if (!rate) return RestoreRate();
  long now = 0;
  // Saved only before the first change. With an own rate of 0 and readings at -3 and then -1,
  // saving again would take -3 for the voice's own.
  if (!voiceRate_ && Succeeded(speech_.voice->GetRate(&now))) voiceRate_ = now;
  speech_.voice->SetRate(*rate);
}

void CSentenceReader::RestoreRate() {
  if (voiceRate_ && speech_.voice) speech_.voice->SetRate(*voiceRate_);
  voiceRate_.reset();
}

void CSentenceReader::CutGap() {
  // Asked before the two fields are reset, since InGap reads exactly those. The signal goes out
  // last, when InGap is already false.
  const bool inGap = InGap();
  gapTimer_.stop();
  gapRemainingMs_ = -1;
  if (inGap) emit gapOver(false);
}

// Only the whole text may be markup; a piece of it is read as plain text.
HRESULT CSentenceReader::Speak(int start, int end, bool purge) {
  uint32_t flags = SPF_ASYNC;
  if (purge) flags |= SPF_PURGEBEFORESPEAK;
  if (start > 0 || end < static_cast<int>(text_->size())) flags |= SPF_IS_NOT_XML;
  offset_ = start;
  // If the start fails, no old stream number is left to match a late event.
  stream_ = 0;
  if (!speech_.voice) return E_FAIL;
  if (start == 0 && end == static_cast<int>(text_->size()))
    return spoken_.Speak(*speech_.voice, speech_.lexicon.get(), text_, flags, &stream_);
  const std::u16string_view piece = std::u16string_view(*text_).substr(start, end - start);
  return spoken_.Speak(*speech_.voice, speech_.lexicon.get(), piece, flags, &stream_);
}

void CSentenceReader::Advance(int64_t spokenMs) {
  switch (step_.phase) {
    case PracticePhase::Gap: {
      const int64_t gap = GapMs(spokenMs, settings_().gapPercent);
      stream_ = 0;
      // A stream's end can arrive while paused; the silence is then held at full length until
      // Resume.
      if (paused_)
        gapRemainingMs_ = static_cast<int>(gap);
      else
        gapTimer_.start(static_cast<int>(gap));
      emit gapStarted(step_.sentence, step_.reading, static_cast<int>(gap));
      return;
    }
    case PracticePhase::Speaking: {
      // Must be worked out before SpeakReading, which sets current_ to the new sentence. Repeats
      // of one sentence neither wait nor emit sentenceStarted.
      const bool another = step_.sentence != current_;
      if (another && settings_().waitAfterSentence) {
        // current_ stays the sentence just read, so "下一句" goes on to this one.
        stream_ = 0;
        waiting_ = true;
        emit waitingForLearner(current_);
        return;
      }
      if (StartOnItsOwn(SpeakReading(false)) && another) emit sentenceStarted(step_.sentence);
      return;
    }
    case PracticePhase::Done:
      emit finished();
      return;
  }
}

void CSentenceReader::GapEnded() {
  if (!active_) return;
  emit gapOver(true);
  // Practice may have been switched off during the silence, so it is checked again here.
  if (!practice_) {
    ReadOnAfter(step_.sentence);
    return;
  }
  step_ = NextPracticeStep(step_, sentences_.size(), settings_());
  Advance(0);
}

// Practice ended by the check button: on through the rest of the text.
void CSentenceReader::ReadOnAfter(int index) {
  const std::optional<int> next = sentences_.Next(index);
  if (!next) {
    emit finished();
    return;
  }
  // With practice_ off, SpeakFrom takes its whole-text branch, which also restores the voice's own
  // rate.
  if (StartOnItsOwn(SpeakFrom(*next, false))) emit sentenceStarted(*next);
}

// For readings the reader starts by itself; Begin and JumpTo return their result to the caller
// instead.
bool CSentenceReader::StartOnItsOwn(HRESULT hr) {
  if (Succeeded(hr)) return true;
  emit failed(hr);
  return false;
}

}  // namespace tovrin
