// EventQueue: interest filtering and fetching of queued events.
#include "speech/runtime/event_queue.h"

#include <algorithm>

namespace tovrin::speech::detail {

HRESULT EventQueue::SetInterest(uint64_t eventInterest, uint64_t queuedInterest) {
  // Both masks must carry the check bits; a mask without them is refused whole.
  if ((eventInterest & SPFEI_FLAGCHECK) != SPFEI_FLAGCHECK ||
      (queuedInterest & SPFEI_FLAGCHECK) != SPFEI_FLAGCHECK)
    return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  eventInterest_ = eventInterest;
  // A kind of event is queued only if both masks have it; events queued earlier stay.
  queuedInterest_ = queuedInterest & eventInterest;
  return S_OK;
}

void EventQueue::SetNotify(std::function<void()> notify) {
  std::unique_lock lock(mutex_);
  notify_ = std::move(notify);
  const std::thread::id self = std::this_thread::get_id();
  // The caller's own entries are ignored, since a callback replacing itself would otherwise wait
  // for its own return forever.
  notifyDone_.wait(lock, [&] {
    return std::all_of(notifying_.begin(), notifying_.end(), [&](std::thread::id t) { return t == self; });
  });
}

bool EventQueue::Push(const SPEVENT* events, size_t count) {
  bool queued = false;
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < count; ++i) {
    if (!(queuedInterest_ & SPFEI(events[i].eEventId))) continue;
    events_.push_back(events[i]);
    queued = true;
  }
  return queued;
}

void EventQueue::Notify() {
  const std::thread::id self = std::this_thread::get_id();
  std::function<void()> notify;
  {
    std::lock_guard lock(mutex_);
    if (!notify_) return;
    notify = notify_;
    // Listed under the same lock that copies the callback, so SetNotify either waits for this call
    // or has already replaced the callback.
    notifying_.push_back(self);
  }
  notify();
  {
    std::lock_guard lock(mutex_);
    // Removes one entry only: a callback that calls Notify again has this thread listed twice, and
    // the outer call still needs its own entry.
    notifying_.erase(std::find(notifying_.begin(), notifying_.end(), self));
  }
  notifyDone_.notify_all();
}

HRESULT EventQueue::Get(uint32_t count, SPEVENT* events, uint32_t* fetched) {
  if (count > 0 && !events) return E_POINTER;
  if (count > 1 && !fetched) return E_POINTER;
  std::lock_guard lock(mutex_);
  uint32_t n = 0;
  for (; n < count && !events_.empty(); ++n) {
    events[n] = events_.front();
    events_.pop_front();
  }
  if (fetched) *fetched = n;
  // Asking for 3 with 2 queued sets fetched to 2 and returns S_FALSE; a count of 0 returns S_OK.
  return n == count ? S_OK : S_FALSE;
}

void EventQueue::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace tovrin::speech::detail
