// CPracticeRender: the practice schedule, reading by reading, into a file.
#include "speech/practice_render.h"

#include <algorithm>

namespace tovrin {

using namespace speech;

namespace {

// One second of the stream's audio: 44,100 frames of 4 bytes, 176,400 bytes.
constexpr uint64_t kSilenceChunkBytes = 44100 * 4;

}  // namespace

void CPracticeRender::Begin(std::u16string text) {
  text_ = std::move(text);
  sentences_ = SentenceList(text_);
  steps_ = PracticeSchedule(0, sentences_.size(), settings_);
  next_ = 0;
  streamNumber_ = 0;
  long rate = 0;
  if (!settings_.rates.empty() && !Failed(voice_.GetRate(&rate))) voiceRate_ = rate;
  bytes_ = readingBytes_ = 0;
  cues_.clear();
  RunSteps();
}

bool CPracticeRender::Poll() {
  if (!running() || cancelled()) return false;
  DrainEvents(voice_, [this](const SPEVENT& event) { return Take(event); });
  // No reading is under way once the steps have run out or one has failed.
  return streamNumber_ != 0;
}

// The end of the reading being spoken: its cue, then on with the schedule.
bool CPracticeRender::Take(const SPEVENT& event) {
  if (event.eEventId != SPEI_END_INPUT_STREAM || event.ulStreamNum != streamNumber_) return true;
  streamNumber_ = 0;
  SPVOICESTATUS status;
  voice_.GetStatus(&status, nullptr);
  FailIfVoiceFailed(status.hrLastResult);
  if (failed()) return false;
  const TextRange r = sentences_[steps_[next_ - 1].sentence];
  const std::u16string_view sentence = Shown(text_).substr(r.start, r.end - r.start);
  readingBytes_ = event.ullAudioStreamOffset;
  const uint64_t startMs = StreamOffsetMs(bytes_);
  bytes_ += readingBytes_;
  for (SubtitleCue& cue : tovrin::SentenceCues(sentence, {{0, startMs}}, StreamOffsetMs(bytes_)))
    cues_.push_back(std::move(cue));
  RunSteps();
  return streamNumber_ == 0;  // the next reading's events come later
}

void CPracticeRender::RunSteps() {
  while (!cancelled() && !failed() && next_ < steps_.size()) {
    const PracticeStep& step = steps_[next_++];
    if (step.phase == PracticePhase::Gap) {
      const int64_t spokenMs = int64_t(StreamOffsetMs(readingBytes_));
      const HRESULT hr = WriteSilence(StreamOffsetOfMs(uint64_t(GapMs(spokenMs, settings_.gapPercent))));
      if (Failed(hr)) Fail(hr, output_->stream().ResultMessage(hr));
      continue;
    }
    SetReadingRate(step.reading);
    const TextRange r = sentences_[step.sentence];
    const std::u16string_view sentence = std::u16string_view(text_).substr(r.start, r.end - r.start);
    const HRESULT hr = spoken_.Speak(voice_, lexicon_.get(), sentence, SPF_ASYNC | SPF_IS_NOT_XML, &streamNumber_);
    if (Failed(hr)) streamNumber_ = 0;
    FailIfVoiceFailed(hr);
    return;
  }
}

// Each reading is a Speak of its own, so a rate set before it applies to it alone.
void CPracticeRender::SetReadingRate(int reading) {
  if (const std::optional<int> rate = PracticeRate(settings_, reading)) voice_.SetRate(*rate);
}

void CPracticeRender::RestoreRate() {
  if (voiceRate_) voice_.SetRate(*voiceRate_);
  voiceRate_.reset();
}

HRESULT CPracticeRender::WriteSilence(uint64_t bytes) {
  static const std::vector<char> zeros(kSilenceChunkBytes, 0);
  while (bytes > 0) {
    // 400,000 bytes go out as 176,400, 176,400 and 47,200.
    const uint64_t chunk = std::min(bytes, kSilenceChunkBytes);
    const HRESULT hr = output_->stream().Write(zeros.data(), uint32_t(chunk), nullptr);
    if (Failed(hr)) return hr;
    bytes -= chunk;
    // Counted chunk by chunk, since the next cue's start time is taken from this total.
    bytes_ += chunk;
  }
  return S_OK;
}

double CPracticeRender::Progress() const {
  if (steps_.empty()) return running() ? 0.0 : 1.0;
  // The reading being spoken is not done yet: during the second of four steps next_ is 2 and the
  // share is 1/4.
  const size_t done = streamNumber_ ? next_ - 1 : next_;
  return double(done) / double(steps_.size());
}

// The file renders as fast as the engine goes: each reading's end is waited for.
void CPracticeRender::Complete() {
  while (Poll()) voice_.WaitUntilDone(INFINITE);
  voice_.WaitUntilDone(INFINITE);
  RestoreRate();
}

}  // namespace tovrin
