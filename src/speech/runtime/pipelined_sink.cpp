#include "speech/runtime/pipelined_sink.h"

#include <chrono>

namespace tovrin::speech::detail {
namespace {
constexpr size_t kMaxQueuedSamples = 22050;  // a second of eSpeak audio, more of Flite's
// The consumer is woken for this much audio at a time, not for every chunk:
// a tenth of the wake-ups (each costs a few microseconds on both threads).
constexpr size_t kBatchSamples = 4096;
}

PipelinedSink::PipelinedSink(EngineSink& inner) : inner_(inner), consumer_([this] { Consume(); }) {}

PipelinedSink::~PipelinedSink() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  consumer_.join();
}

void PipelinedSink::OnMark(Mark mark, int textPosition, int length, uint64_t sample) {
  Item item;
  item.isMark = true;
  item.mark = mark;
  item.textPosition = textPosition;
  item.length = length;
  item.sample = sample;
  Push(std::move(item));
}

bool PipelinedSink::OnAudio(const int16_t* samples, size_t count) {
  Item item;
  item.audio.assign(samples, samples + count);
  Push(std::move(item));
  return !StopRequested();
}

bool PipelinedSink::StopRequested() const {
  {
    std::lock_guard lock(mutex_);
    if (refused_) return true;
  }
  return inner_.StopRequested();
}

void PipelinedSink::Push(Item item) {
  std::unique_lock lock(mutex_);
  // A purge sets the wrapped sink's stop flag without telling us: look again
  // every few milliseconds while the queue is full.
  while (queuedSamples_ >= kMaxQueuedSamples && !refused_ && !inner_.StopRequested())
    changed_.wait_for(lock, std::chrono::milliseconds(5));
  if (refused_) return;
  const bool wasBelow = queuedSamples_ < kBatchSamples;
  queuedSamples_ += item.audio.size();
  queue_.push_back(std::move(item));
  if (wasBelow && queuedSamples_ >= kBatchSamples) changed_.notify_all();
}

void PipelinedSink::Drain() {
  std::unique_lock lock(mutex_);
  draining_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return queue_.empty() && !busy_; });
  draining_ = false;
}

void PipelinedSink::Consume() {
  std::unique_lock lock(mutex_);
  std::deque<Item> batch;
  for (;;) {
    changed_.wait(lock, [&] {
      return quit_ || (!queue_.empty() && (draining_ || queuedSamples_ >= kBatchSamples));
    });
    if (queue_.empty()) return;  // quit with nothing left
    batch.swap(queue_);
    busy_ = true;
    const bool refused = refused_;
    lock.unlock();
    bool accepted = !refused;
    size_t samples = 0;
    for (Item& item : batch) {
      samples += item.audio.size();
      if (item.isMark)
        inner_.OnMark(item.mark, item.textPosition, item.length, item.sample);
      else if (accepted)
        accepted = inner_.OnAudio(item.audio.data(), item.audio.size());
    }
    batch.clear();
    lock.lock();
    busy_ = false;
    queuedSamples_ -= samples;
    if (!accepted) refused_ = true;
    changed_.notify_all();
  }
}

}  // namespace tovrin::speech::detail
