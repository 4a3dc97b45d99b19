#pragma once
// Hands a frame target's frames to it on a thread of its own, so that the
// renderer goes on resampling while a file's encoder (MP3, OGG Vorbis, FLAC,
// Opus) works: the encoder alone then sets the pace, as in a pipe from a
// synthesiser into an encoder. Frames reach the wrapped target in order and
// in batches. Private.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "speech/runtime/stream_renderer.h"

namespace tovrin::speech::detail {

class PipelinedTarget : public FrameTarget {
 public:
  explicit PipelinedTarget(FrameTarget& inner);
  // Drops what was not handed on yet.
  ~PipelinedTarget() override;
  PipelinedTarget(const PipelinedTarget&) = delete;
  PipelinedTarget& operator=(const PipelinedTarget&) = delete;

  uint32_t Rate() const override { return inner_.Rate(); }
  uint16_t Channels() const override { return inner_.Channels(); }
  // Queues a copy; blocks while a second of frames waits. False once the
  // wrapped target has refused frames.
  bool WriteFrames(const int16_t* interleaved, size_t frames) override;
  // Returns once the wrapped target has been handed everything queued; false
  // when it refused frames.
  bool Drain();

 private:
  void Consume();

  FrameTarget& inner_;
  const uint16_t channels_;
  const size_t maxSamples_;  // a second of frames
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int16_t> queued_;  // interleaved
  bool busy_ = false;      // the consumer is handing on a batch
  bool refused_ = false;
  bool draining_ = false;
  bool quit_ = false;
  std::thread consumer_;
};

}  // namespace tovrin::speech::detail
