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
  error_.clear();
  // A paused voice would hold the file's frames for ever.
  voice_.Resume();
  output_.emplace(voice_, path, type);
  HRESULT hr = output_->result();
  if (*output_) hr = Begin(std::move(text));
  if (Failed(hr)) {
    error_ = ResultMessage(hr);
    output_.reset();
    return false;
  }
  running_ = true;
  return true;
}

void CAudioRender::Cancel() {
  if (!running_) return;
  cancelled_ = true;
  voice_.Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr);
}

bool CAudioRender::Finish() {
  if (!running_) return false;
  HRESULT hr = Complete();
  running_ = false;
  if (cancelled_) hr = S_FALSE;
  if (Succeeded(hr) && !cancelled_)
    hr = output_->Close();
  else
    output_->Discard();
  output_.reset();
  if (Failed(hr)) error_ = ResultMessage(hr);
  return !cancelled_ && Succeeded(hr);
}

void CAudioRender::Abandon() {
  if (!running_) return;
  Cancel();
  Finish();
}

}  // namespace tovrin
