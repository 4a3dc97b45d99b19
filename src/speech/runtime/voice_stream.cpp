// The stream helpers over the voice's public operations.
#include "tovrin/voice_stream.h"

#include "speech/runtime/output_format.h"

namespace tovrin::speech {

// Rounds down to whole frames, then to whole milliseconds: 176,400 bytes are 44,100 frames, or
// 1000 ms.
uint64_t StreamOffsetMs(uint64_t byteOffset) {
  return byteOffset / detail::kFrameBytes * 1000 / detail::kOutputRate;
}

// Frames are rounded down before they become bytes, so the offset falls on a frame boundary: 10 ms
// are 441 frames, or 1,764 bytes.
uint64_t StreamOffsetOfMs(uint64_t ms) { return ms * detail::kOutputRate / 1000 * detail::kFrameBytes; }

// Events are fetched singly, so when take returns false the later ones stay queued. The event it
// refused is already consumed and counted.
size_t DrainEvents(SpVoice& voice, const std::function<bool(const SPEVENT&)>& take) {
  size_t taken = 0;
  SPEVENT event;
  uint32_t fetched = 0;
  while (voice.GetEvents(1, &event, &fetched) == S_OK && fetched == 1) {
    ++taken;
    const bool more = take(event);
    SpClearEvent(&event);
    if (!more) break;
  }
  return taken;
}

// Creates the file, binds it, then routes the voice to it. If a step fails, result_ and error_
// keep the reason and stream_ ends up null, which turns Close and Discard into no-ops.
ScopedFileOutput::ScopedFileOutput(SpVoice& voice, const std::string& path, AudioFileType type)
    : voice_(voice) {
  const WAVEFORMATEX format = CdQualityStereoFormat();
  result_ = CreateFileStream(&stream_, type);
  if (Succeeded(result_))
    result_ = stream_->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS);
  if (Failed(result_)) {
    error_ = stream_ ? stream_->ResultMessage(result_) : ResultMessage(result_);
    stream_ = nullptr;
    return;
  }
  // Fetched before SetOutput replaces it, for RestoreOutput to put back.
  voice_.GetOutputStream(&previous_);
  result_ = voice_.SetOutput(stream_, true);
  routed_ = Succeeded(result_);
  if (routed_) return;
  error_ = voice_.ResultMessage(result_);
  // routed_ is false here, so this drops the file without touching the voice's output.
  Discard();
}

ScopedFileOutput::~ScopedFileOutput() { Discard(); }

void ScopedFileOutput::RestoreOutput() {
  if (routed_) voice_.SetOutput(previous_, false);
  routed_ = false;
  previous_ = nullptr;
}

// Without a stream this repeats an earlier failure, or gives S_FALSE if there was none. The voice
// is routed back before the file closes, so later Speak calls do not pick up a closed stream.
HRESULT ScopedFileOutput::Close() {
  if (!stream_) return Failed(result_) ? result_ : S_FALSE;
  RestoreOutput();
  result_ = stream_->Close();
  if (Failed(result_)) error_ = stream_->ResultMessage(result_);
  stream_ = nullptr;
  return result_;
}

void ScopedFileOutput::Discard() {
  if (!stream_) return;
  RestoreOutput();
  stream_->Discard();
  stream_ = nullptr;
}

}  // namespace tovrin::speech
