#pragma once
// The process-wide eSpeak NG engine. The library is a singleton and not
// thread-safe, so every call to it runs on one engine thread; callers hand
// it work and wait. Private to the runtime.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovrin::speech::detail {

// An installed voice as eSpeak NG lists it.
struct EngineVoice {
  std::string name;        // e.g. "English (America)"
  std::string language;    // first language, e.g. "en-us"
  std::string identifier;  // file within espeak-ng-data/voices, e.g. "gmw/en-US"
  int gender = 0;          // 0 none, 1 male, 2 female
};

// What synthesis reports, on the engine thread, in order.
class EngineSink {
 public:
  enum class Mark { Word, Sentence };
  virtual ~EngineSink() = default;
  // A mark at a 1-based code-point position; sample counts from the start.
  virtual void OnMark(Mark mark, int textPosition, int length, uint64_t sample) = 0;
  // Mono samples at SampleRate(); false stops synthesis at once.
  virtual bool OnAudio(const int16_t* samples, size_t count) = 0;
  // Polled between chunks; true stops synthesis at once.
  virtual bool StopRequested() const = 0;
};

struct SynthRequest {
  std::string utf8;
  bool ssml = false;
  std::string voiceName;  // eSpeak voice name; empty: the default voice
  int wordsPerMinute = 175;
};

class EspeakEngine {
 public:
  // The engine, started on first use; null (with a reason) when eSpeak NG
  // cannot start.
  static EspeakEngine* Get(std::string* error);

  int SampleRate() const { return sampleRate_; }
  std::vector<EngineVoice> Voices();
  // Synthesises on the engine thread and returns when synthesis has ended
  // (completed or stopped by the sink). 0, or the eSpeak error code.
  int Synthesize(const SynthRequest& request, EngineSink& sink);

 private:
  EspeakEngine() = default;
  bool Start(std::string* error);
  void Call(std::function<void()> job);

  int sampleRate_ = 0;
  std::string loadedVoice_;  // engine thread only
  // Shared with the detached engine thread, which outlives an engine that failed to start.
  struct Thread;
  std::shared_ptr<Thread> thread_;
};

}  // namespace tovrin::speech::detail
