// CAudioRender: the life of a render, from binding the file to putting it in place.
#include "speech/audio_render.h"

namespace tovrin {

using namespace speech;

bool CAudioRender::Start(std::u16string text, const std::string& path, AudioFileType type) {
  if (running_) {
    error_ = "a render is already running";
    return false;
  }
  cancelled_ = false;
  // Fail keeps only the first failure, so one left from an earlier render would hide a new one.
  failure_ = S_OK;
  error_.clear();
  // A paused voice would hold the file's frames for ever.
  voice_.Resume();
  output_.emplace(voice_, path, type);
  if (!*output_)
    Fail(output_->result(), output_->error());
  else if (tags_ && Failed(output_->stream().SetTags(*tags_)))
    Fail(E_FAIL, output_->stream().ResultMessage(E_FAIL));
  else
    Begin(std::move(text));
  if (failed()) {
    output_.reset();
    return false;
  }
  // Set only after Begin succeeded, so running() is still false while Begin runs.
  running_ = true;
  return true;
}

void CAudioRender::Fail(HRESULT hr, const std::string& message) {
  if (failed()) return;
  failure_ = hr;
  error_ = message;
}

void CAudioRender::FailIfVoiceFailed(HRESULT hr) {
  if (Failed(hr)) Fail(hr, voice_.ResultMessage(hr));
}

void CAudioRender::Cancel() {
  if (!running_) return;
  // The render still counts as running after this: Finish must follow to drop the file and release
  // the output.
  cancelled_ = true;
  voice_.Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
}

void CAudioRender::SetTags(AudioFileTags tags, bool withLyrics) {
  tags_ = std::move(tags);
  lyrics_ = withLyrics;
}

void CAudioRender::HandLyricsToStream() {
  if (lyrics_) output_->stream().SetLyrics(LrcText(SentenceCues()));
}

bool CAudioRender::Finish() {
  if (!running_) return false;
  // Runs while the running flag is set, since the subclasses' Poll does nothing without it.
  Complete();
  running_ = false;
  if (cancelled_ || failed()) {
    output_->Discard();
  } else {
    // The cues are complete only now, and the stream must still be open to take them.
    HandLyricsToStream();
    if (Failed(output_->Close())) Fail(output_->result(), output_->error());
  }
  output_.reset();
  return !cancelled_ && !failed();
}

// Has to be called from the subclass's destructor: Finish calls the virtual Complete, which is
// gone once the base destructor runs.
void CAudioRender::Abandon() {
  if (!running_) return;
  Cancel();
  Finish();
}

}  // namespace tovrin
