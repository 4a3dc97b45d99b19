#pragma once
// The process-wide eSpeak NG engine. The library is a singleton and not
// thread-safe, so every call to it runs on one engine thread; callers hand
// it work and wait. Private to the runtime.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "speech/runtime/speech_engine.h"

namespace tovrin::speech::detail {

// An installed voice as eSpeak NG lists it.
struct EngineVoice {
  std::string name;        // e.g. "English (America)"
  std::string language;    // first language, e.g. "en-us"
  std::string identifier;  // file within espeak-ng-data/voices, e.g. "gmw/en-US"
  int gender = 0;          // 0 none, 1 male, 2 female
};

class EspeakEngine : public SpeechEngine {
 public:
  // The engine, started on first use; null (with a reason) when eSpeak NG
  // cannot start.
  static EspeakEngine* Get(std::string* error);

  int SampleRate() const { return sampleRate_; }
  std::vector<EngineVoice> Voices();

  int SampleRate(const std::string&) const override { return sampleRate_; }
  EngineText PrepareText(std::u16string_view piece, bool isMarkup) const override;
  size_t PieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool first) const override;
  // Synthesises on the engine thread. 0, or the eSpeak error code.
  int Synthesize(const SynthRequest& request, EngineSink& sink) override;
  std::string FailureText(int error, const std::string& what) const override;
  // en-us IPA of short UTF-8 text (espeak_phonemes.cpp); nothing when the
  // engine thread does not take the job within `wait`, e.g. while speaking.
  std::optional<std::string> UsEnglishIpa(const std::string& text, std::chrono::milliseconds wait);

 private:
  EspeakEngine() = default;
  bool Start(std::string* error);
  void Call(std::function<void()> job);
  void Post(std::function<void()> job);  // queues the job without waiting for it
  std::string TranslateToIpa(const std::string& text);  // engine thread

  int sampleRate_ = 0;
  std::string loadedVoice_;  // engine thread only
  // Shared with the detached engine thread, which outlives an engine that failed to start.
  struct Thread;
  std::shared_ptr<Thread> thread_;
};

}  // namespace tovrin::speech::detail
