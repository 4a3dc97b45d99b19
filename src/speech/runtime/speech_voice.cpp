// SpVoice: the public operations, over the voice's inner state.
#include "speech/runtime/result_codes.h"
#include "speech/runtime/voice_impl.h"

namespace tovrin::speech {

// Gets the engine before building anything, so on failure *voice keeps what it held. No voice
// exists yet to keep the reason, so Fail records it.
HRESULT SpVoice::Create(std::unique_ptr<SpVoice>* voice) {
  if (!voice) return E_POINTER;
  std::string error;
  detail::EspeakEngine* engine = detail::EspeakEngine::Get(&error);
  if (!engine) return detail::Fail(E_FAIL, error);
  voice->reset(new SpVoice(std::make_unique<Impl>(engine)));
  return S_OK;
}

SpVoice::SpVoice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::string SpVoice::ResultMessage(HRESULT hr) const { return impl_->failures.Message(hr); }

SpVoice::~SpVoice() = default;

HRESULT SpVoice::SetInterest(uint64_t eventInterest, uint64_t queuedInterest) {
  return impl_->queue.SetInterest(eventInterest, queuedInterest);
}

HRESULT SpVoice::SetNotifyCallback(std::function<void()> notify) {
  impl_->queue.SetNotify(std::move(notify));
  return S_OK;
}

HRESULT SpVoice::GetEvents(uint32_t count, SPEVENT* events, uint32_t* fetched) {
  return impl_->queue.Get(count, events, fetched);
}

// Copies the text into a shared string, so the caller's view need only stay valid until this
// returns.
HRESULT SpVoice::Speak(std::u16string_view text, uint32_t flags, uint32_t* streamNumber) {
  return impl_->Queue(std::make_shared<const std::u16string>(text), nullptr, flags, streamNumber);
}

// Shares the caller's string instead of copying it. Null is refused here because Queue takes a
// null text together with a recording, as SpeakStream passes it.
HRESULT SpVoice::Speak(std::shared_ptr<const std::u16string> text, uint32_t flags, uint32_t* streamNumber) {
  if (!text) return E_POINTER;
  return impl_->Queue(std::move(text), nullptr, flags, streamNumber);
}

HRESULT SpVoice::SpeakStream(std::shared_ptr<ISpStream> stream, uint32_t flags, uint32_t* streamNumber) {
  // The cast gives null both for a null stream and for one of another type, so either ends as
  // E_INVALIDARG, like a file stream not open for reading.
  auto recording = std::dynamic_pointer_cast<detail::AudioFileStream>(stream);
  if (!recording || !recording->IsForReading()) return E_INVALIDARG;
  return impl_->Queue(nullptr, std::move(recording), flags, streamNumber);
}

HRESULT SpVoice::Pause() {
  impl_->SetPaused(true);
  return S_OK;
}

HRESULT SpVoice::Resume() {
  impl_->SetPaused(false);
  return S_OK;
}

HRESULT SpVoice::SetRate(long rate) {
  if (rate < -10 || rate > 10) return E_INVALIDARG;
  std::lock_guard lock(impl_->mutex);
  impl_->rate = rate;
  return S_OK;
}

HRESULT SpVoice::GetRate(long* rate) const {
  if (!rate) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  *rate = impl_->rate;
  return S_OK;
}

HRESULT SpVoice::SetVolume(uint16_t volume) {
  // Being unsigned, the value needs only the upper check. The renderer's gain is volume * 65536 /
  // 100: 50 gives 32768, half the amplitude, and 100 gives 65536, unchanged. A larger gain could
  // push samples out of the 16-bit range.
  if (volume > 100) return E_INVALIDARG;
  std::lock_guard lock(impl_->mutex);
  impl_->volume = volume;
  return S_OK;
}

HRESULT SpVoice::GetVolume(uint16_t* volume) const {
  if (!volume) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  *volume = impl_->volume;
  return S_OK;
}

HRESULT SpVoice::SetSentenceStarts(SentenceStartFinder finder) {
  std::lock_guard lock(impl_->mutex);
  impl_->sentenceStarts = std::move(finder);
  return S_OK;
}

HRESULT SpVoice::GetSentenceStarts(SentenceStartFinder* finder) const {
  if (!finder) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  *finder = impl_->sentenceStarts;
  return S_OK;
}

HRESULT SpVoice::SetVoice(const SpObjectToken* token) {
  // A null token selects the default voice. The two checks below keep the cases apart: a token
  // that is empty or of another category is the caller's error, while a missing default is
  // SPERR_NOT_FOUND.
  std::shared_ptr<const SpObjectToken::Data> data = token ? token->data() : detail::DefaultVoiceData();
  if (token && (!data || data->category != SPCAT_VOICES)) return E_INVALIDARG;
  if (!data) return SPERR_NOT_FOUND;
  std::lock_guard lock(impl_->mutex);
  impl_->voice = std::move(data);
  return S_OK;
}

HRESULT SpVoice::GetVoice(SpObjectToken* token) const {
  if (!token) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->voice) return SPERR_NOT_FOUND;
  *token = SpObjectToken(impl_->voice);
  return S_OK;
}

// Null is accepted and clears the choice, after which GetOutputStream reports the default output.
HRESULT SpVoice::SetOutput(std::shared_ptr<ISpStreamFormat> output, bool /*allowFormatChanges*/) {
  // Every output here has the one format, so format changes never arise.
  if (output && !std::dynamic_pointer_cast<detail::AudioFileStream>(output) &&
      !std::dynamic_pointer_cast<detail::PulseAudioOut>(output))
    return E_INVALIDARG;
  std::lock_guard lock(impl_->mutex);
  impl_->output = std::move(output);
  return S_OK;
}

HRESULT SpVoice::GetOutputStream(std::shared_ptr<ISpStreamFormat>* output) const {
  if (!output) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  *output = impl_->output ? impl_->output : impl_->defaultOutput;
  return S_OK;
}

HRESULT SpVoice::WaitUntilDone(uint32_t timeoutMs) {
  // S_FALSE is a success code, so SUCCEEDED() can't tell an unfinished wait from a finished one;
  // callers must compare with S_OK.
  return impl_->WaitDone(timeoutMs, 0) ? S_OK : S_FALSE;
}

HRESULT SpVoice::GetStatus(SPVOICESTATUS* status, std::u16string* bookmark) const {
  if (!status) return E_POINTER;
  std::lock_guard lock(impl_->mutex);
  *status = impl_->status;
  // These two fields are set after the whole-struct copy, which would otherwise overwrite them.
  status->ulLastStreamQueued = impl_->lastQueued;
  // Queued work counts as busy too, so the state doesn't drop to SPRS_DONE between two queued
  // calls.
  const bool busy = impl_->running || !impl_->pending.empty() || !impl_->heardLater.empty();
  status->dwRunningState = busy ? SPRS_IS_SPEAKING : SPRS_DONE;
  if (bookmark) bookmark->clear();
  return S_OK;
}

}  // namespace tovrin::speech
