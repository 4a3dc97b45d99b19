#pragma once
// Collects a voice's events as its notify callback announces them.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin::test {

class EventLog {
 public:
  // Subscribes to every text-to-speech event of the voice.
  explicit EventLog(speech::SpVoice& voice);
  ~EventLog();

  std::vector<speech::SPEVENT> Events() const;
  std::vector<speech::SPEVENT> OfKind(speech::SPEVENTENUM id) const;
  // Waits until an event of this kind (and stream, if not 0) arrived.
  bool WaitFor(speech::SPEVENTENUM id, uint32_t stream, std::chrono::milliseconds limit) const;
  void Clear();
  // The voice is gone (destroyed while subscribed): leave it alone.
  void VoiceDestroyed() { voice_ = nullptr; }

  // Called in the notify callback, with each event just fetched (optional).
  std::function<void(const speech::SPEVENT&)> onEvent;

 private:
  void Drain();

  speech::SpVoice* voice_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<speech::SPEVENT> events_;
};

// Spoken words of a text, for tests that need a long one.
std::u16string LongEnglishText(int paragraphs);

}  // namespace tovrin::test
