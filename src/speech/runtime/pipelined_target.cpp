/*
 * The caller's thread appends samples to one shared vector, and the consumer thread swaps the
 * whole vector out and encodes it with the mutex released, so writing can go on meanwhile. A tail
 * shorter than 8192 frames moves on only through Drain, which therefore has to come before
 * destruction. A refusal by the wrapped target is final.
 */
#include "speech/runtime/pipelined_target.h"

namespace tovrin::speech::detail {
namespace {
// The encoder is woken for this much at a time, not for every chunk.
constexpr size_t kBatchFrames = 8192;
}  // namespace

PipelinedTarget::PipelinedTarget(FrameTarget& inner)
    : inner_(inner),
      channels_(inner.Channels()),
      maxSamples_(size_t(inner.Rate()) * inner.Channels()),
      consumer_([this] { Consume(); }) {}

PipelinedTarget::~PipelinedTarget() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  consumer_.join();
}

bool PipelinedTarget::WriteFrames(const int16_t* interleaved, size_t frames) {
  std::unique_lock lock(mutex_);
  // The limit is tested before the insert, so a write can overshoot it: at 44,100 Hz stereo, 1,000
  // frames on top of 88,000 samples pass the 88,200 limit and leave 90,000.
  changed_.wait(lock, [&] { return refused_ || queued_.size() < maxSamples_; });
  if (refused_) return false;
  const size_t before = queued_.size() / channels_;
  queued_.insert(queued_.end(), interleaved, interleaved + frames * channels_);
  if (before < kBatchFrames && queued_.size() / channels_ >= kBatchFrames) changed_.notify_all();
  return true;
}

bool PipelinedTarget::Drain() {
  std::unique_lock lock(mutex_);
  draining_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return refused_ || (queued_.empty() && !busy_); });
  draining_ = false;
  return !refused_;
}

void PipelinedTarget::Consume() {
  std::vector<int16_t> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] {
      return quit_ || (!queued_.empty() && (draining_ || queued_.size() / channels_ >= kBatchFrames));
    });
    if (quit_) return;
    batch.swap(queued_);
    // The swap has just emptied the queue, so this flag alone keeps Drain waiting until the batch
    // is handed on.
    busy_ = true;
    const bool refused = refused_;  // nothing goes on after a refusal
    lock.unlock();
    const bool accepted = !refused && inner_.WriteFrames(batch.data(), batch.size() / channels_);
    batch.clear();
    lock.lock();
    busy_ = false;
    if (!accepted) refused_ = true;
    changed_.notify_all();
  }
}

}  // namespace tovrin::speech::detail
