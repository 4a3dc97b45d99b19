#pragma once
// Runs a sink's work on a thread of its own, so the engine thread goes on
// synthesising while the previous audio is resampled and written: rendering
// to a file then takes about as long as eSpeak alone. Marks and audio reach
// the wrapped sink in the order the engine gave them. Private.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "speech/runtime/espeak_engine.h"

namespace tovrin::speech::detail {

class PipelinedSink : public EngineSink {
 public:
  explicit PipelinedSink(EngineSink& inner);
  ~PipelinedSink() override;
  PipelinedSink(const PipelinedSink&) = delete;
  PipelinedSink& operator=(const PipelinedSink&) = delete;

  // Engine thread: queue the work; blocks while a second of audio waits.
  void OnMark(Mark mark, int textPosition, int length, uint64_t sample) override;
  bool OnAudio(const int16_t* samples, size_t count) override;
  bool StopRequested() const override;

  // Returns once the wrapped sink has handled everything queued, so the
  // caller may use it directly again.
  void Drain();

 private:
  struct Item {
    bool isMark = false;
    Mark mark = Mark::Word;
    int textPosition = 0, length = 0;
    uint64_t sample = 0;
    std::vector<int16_t> audio;
  };

  void Push(Item item);
  void Consume();

  EngineSink& inner_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  size_t queuedSamples_ = 0;
  bool busy_ = false;     // the consumer holds a batch of items
  bool draining_ = false;  // Drain waits: hand on what there is
  bool refused_ = false;  // the wrapped sink refused audio: stop
  bool quit_ = false;
  std::thread consumer_;
};

}  // namespace tovrin::speech::detail
