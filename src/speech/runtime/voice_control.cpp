// The voice's commands: queueing, purging, pausing, waiting.
#include <chrono>
#include <algorithm>

#include "speech/runtime/result_codes.h"
#include "speech/runtime/voice_impl.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech {
namespace {

constexpr uint32_t kKnownFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_XML | SPF_IS_NOT_XML | SPF_PHONEMES;

}  // namespace

SpVoice::Impl::Impl(detail::EspeakEngine* e) : engine(e) {
  defaultOutput = std::make_shared<detail::PulseAudioOut>();
  voice = detail::DefaultVoiceData();
  worker = std::thread([this] { WorkerLoop(); });
  events = std::thread([this] { EventLoop(); });
}

SpVoice::Impl::~Impl() {
  {
    std::lock_guard lock(mutex);
    quit = true;
    stop = true;
    ++generation;
    pending.clear();
    pulse.Abort();
  }
  changed.notify_all();
  worker.join();
  events.join();
  pulse.Close();
}

// On the worker: the connection is opened there, so no caller waits for the server.
HRESULT SpVoice::Impl::EnsureSoundOutput() {
  if (pulse.IsOpen()) return S_OK;
  std::string error;
  if (!pulse.Open(&error)) return detail::NoAudioOutput(failures, error);
  std::lock_guard lock(mutex);
  if (paused) pulse.Cork(true);
  return S_OK;
}

HRESULT SpVoice::Impl::Queue(std::shared_ptr<const std::u16string> text,
                             std::shared_ptr<detail::AudioFileStream> recording, uint32_t flags,
                             uint32_t* streamNumber) {
  if (flags & ~kKnownFlags) return SPERR_INVALID_FLAGS;
  if (flags & SPF_PURGEBEFORESPEAK) Purge();
  if (!text) text = std::make_shared<const std::u16string>();
  if (text->empty() && !recording && (flags & SPF_PURGEBEFORESPEAK)) return S_OK;
  SpeakRequest r;
  r.recording = std::move(recording);
  bool idle = false;
  {
    std::lock_guard lock(mutex);
    r.file = std::dynamic_pointer_cast<detail::AudioFileStream>(output);
    r.rate = rate;
    r.volume = volume;
    r.sentenceStarts = sentenceStarts;
    idle = pending.empty() && !running;
  }
  // Only a refusal that needs no waiting fails the call; a server that does
  // not answer fails the stream on the worker (its end carries the result).
  // A busy voice is already connecting, and its streams carry the result: a
  // check per sentence would fill a slow server's listen queue, and a full
  // queue refuses like a missing server.
  std::string refused;
  if (!r.file && idle && !pulse.IsOpen() && detail::PulseOutput::ServerRefusesAtOnce(&refused))
    return detail::NoAudioOutput(failures, refused);
  r.markup = !(flags & SPF_IS_NOT_XML) && detail::StartsWithSpeakElement(*text);
  r.phonemes = (flags & SPF_PHONEMES) != 0;
  r.text = std::move(text);
  uint32_t stream = 0;
  {
    std::lock_guard lock(mutex);
    r.stream = stream = ++lastQueued;
    pending.push_back(std::move(r));
  }
  changed.notify_all();
  if (streamNumber) *streamNumber = stream;
  if (!(flags & SPF_ASYNC)) WaitDone(INFINITE, stream);
  return S_OK;
}

void SpVoice::Impl::Purge() {
  std::unique_lock deliver(deliverMutex);
  std::unique_lock lock(mutex);
  ++generation;
  stop = true;
  if (!pending.empty()) lastFinished = std::max(lastFinished, pending.back().stream);
  pending.clear();
  heardLater.clear();
  queue.Clear();
  // Under the lock, so the worker cannot flush (and clear the abort) before it is set.
  pulse.Abort();
  lock.unlock();
  deliver.unlock();
  // The worker flushes the output before it renders anything else; nobody waits for that.
  changed.notify_all();
}

void SpVoice::Impl::SetPaused(bool pause) {
  {
    // With the flag, so a connection the worker opens meanwhile gets the same state.
    std::lock_guard lock(mutex);
    paused = pause;
    pulse.Cork(pause);
  }
  changed.notify_all();
}

bool SpVoice::Impl::WaitDone(uint32_t timeoutMs, uint32_t stream) {
  std::unique_lock lock(mutex);
  auto done = [&] {
    if (stream) return lastFinished >= stream;
    return pending.empty() && !running && heardLater.empty();
  };
  if (timeoutMs == INFINITE) {
    changed.wait(lock, done);
    return true;
  }
  return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

}  // namespace tovrin::speech
