#pragma once
// The voice's event queue: interest masks, queued events, the notify
// callback. Thread-safe. Private.
//
// The callback runs with no lock of the queue or the voice held, so it may
// call any operation of the voice, a purge included.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

class EventQueue {
 public:
  HRESULT SetInterest(uint64_t eventInterest, uint64_t queuedInterest);
  // Replaces the callback. Returns once no other thread is still calling
  // the old one, so its owner may go away; a callback may replace itself.
  void SetNotify(std::function<void()> notify);
  // Queues the events the queued interest asks for; true when any was
  // queued. The caller then calls Notify once it holds no lock of its own.
  bool Push(const SPEVENT* events, size_t count);
  void Notify();
  HRESULT Get(uint32_t count, SPEVENT* events, uint32_t* fetched);
  void Clear();

 private:
  std::mutex mutex_;
  uint64_t eventInterest_ = 0;
  uint64_t queuedInterest_ = 0;
  std::deque<SPEVENT> events_;
  std::function<void()> notify_;
  std::vector<std::thread::id> notifying_;  // threads inside the callback now
  std::condition_variable notifyDone_;
};

}  // namespace tovrin::speech::detail
