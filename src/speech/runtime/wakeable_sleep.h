#pragma once
// A sleep of bounded length that another thread can cut short. The sleeper
// takes a ticket before it looks at the state it waits for; a Wake after
// that ticket ends the sleep at once, even one that came before the sleep
// began, so no change of state is slept through. Private to the runtime.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tovrin::speech::detail {

class WakeableSleep {
 public:
  uint64_t Ticket() const {
    std::lock_guard lock(mutex_);
    return wakes_;
  }
  void SleepFor(uint64_t ticket, std::chrono::microseconds most) {
    std::unique_lock lock(mutex_);
    woken_.wait_for(lock, most, [&] { return wakes_ != ticket; });
  }
  void Wake() {
    {
      std::lock_guard lock(mutex_);
      ++wakes_;
    }
    woken_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable woken_;
  uint64_t wakes_ = 0;
};

}  // namespace tovrin::speech::detail
