#pragma once
// The voice's event queue: interest masks, queued events, the notify
// callback. Thread-safe; the notify callback runs outside the lock. Private.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

class EventQueue {
 public:
  HRESULT SetInterest(uint64_t eventInterest, uint64_t queuedInterest);
  void SetNotify(std::function<void()> notify);
  // Queues the events the queued interest asks for, then notifies once.
  void Push(const SPEVENT* events, size_t count);
  HRESULT Get(uint32_t count, SPEVENT* events, uint32_t* fetched);
  void Clear();

 private:
  std::mutex mutex_;
  uint64_t eventInterest_ = 0;
  uint64_t queuedInterest_ = 0;
  std::deque<SPEVENT> events_;
  std::function<void()> notify_;
  std::mutex notifyMutex_;  // one notify at a time, and none after SetNotify returns
};

}  // namespace tovrin::speech::detail
