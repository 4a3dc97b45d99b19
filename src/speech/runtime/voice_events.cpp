// Event delivery: file events as rendered, sound events when heard.
#include <algorithm>
#include <chrono>

#include "speech/runtime/voice_impl.h"

namespace tovrin::speech {
namespace {

// The event thread sleeps until the next event's audio should be heard,
// looking again at least this often (the clock may start late or stall) and
// at most this often (so a clock slightly behind costs no busy loop).
constexpr auto kLongestSleep = std::chrono::milliseconds(100);
constexpr auto kShortestSleep = std::chrono::milliseconds(2);

std::chrono::microseconds TimeOf(uint64_t frames) {
  const auto time = std::chrono::microseconds(frames * 1000000 / detail::kOutputRate);
  return std::clamp<std::chrono::microseconds>(time, kShortestSleep, kLongestSleep);
}

}  // namespace

void SpVoice::Impl::NoteDelivered(const SPEVENT& e) {
  switch (e.eEventId) {
    case SPEI_START_INPUT_STREAM:
      status.ulCurrentStream = e.ulStreamNum;
      status.ulInputWordPos = status.ulInputWordLen = 0;
      status.ulInputSentPos = status.ulInputSentLen = 0;
      break;
    case SPEI_WORD_BOUNDARY:
      status.ulInputWordPos = uint32_t(e.lParam);
      status.ulInputWordLen = uint32_t(e.wParam);
      break;
    case SPEI_SENTENCE_BOUNDARY:
      status.ulInputSentPos = uint32_t(e.lParam);
      status.ulInputSentLen = uint32_t(e.wParam);
      break;
    case SPEI_END_INPUT_STREAM:
      status.hrLastResult = e.ulStreamNum == failedStream ? failedResult : S_OK;
      break;
    default:
      break;
  }
}

void SpVoice::Impl::DeliverNow(std::vector<SPEVENT> list, uint64_t gen) {
  {
    std::lock_guard deliver(deliverMutex);
    {
      std::lock_guard lock(mutex);
      if (gen != generation) return;  // purged meanwhile
      for (const SPEVENT& e : list) NoteDelivered(e);
    }
    if (!queue.Push(list.data(), list.size())) return;
  }
  queue.Notify();
}

void SpVoice::Impl::DeliverWhenHeard(const detail::TimedEvent& event, uint64_t gen) {
  bool first = false;
  {
    std::lock_guard lock(mutex);
    if (gen != generation) return;
    first = heardLater.empty();
    heardLater.push_back(event);
  }
  // Events come in the order of their audio: one behind others changes
  // nothing the event thread waits for.
  if (first) changed.notify_all();
}

void SpVoice::Impl::DeliverHeard(bool all) {
  bool notify = false;
  {
    std::lock_guard deliver(deliverMutex);
    const uint64_t played = all ? UINT64_MAX : pulse.PlayedFrames();
    std::vector<SPEVENT> due;
    {
      std::lock_guard lock(mutex);
      if (paused && !all) return;
      while (!heardLater.empty() && heardLater.front().frame <= played) {
        due.push_back(heardLater.front().event);
        NoteDelivered(due.back());
        heardLater.pop_front();
      }
    }
    if (due.empty()) return;
    notify = queue.Push(due.data(), due.size());
  }
  changed.notify_all();
  if (notify) queue.Notify();
}

void SpVoice::Impl::EventLoop() {
  std::unique_lock lock(mutex);
  while (!quit) {
    if (heardLater.empty() || paused) {
      changed.wait(lock, [&] { return quit || (!heardLater.empty() && !paused); });
      continue;
    }
    lock.unlock();
    DeliverHeard();
    const uint64_t played = pulse.PlayedFrames();
    lock.lock();
    if (heardLater.empty() || paused) continue;
    const uint64_t next = heardLater.front().frame;
    // Until the next event's audio is heard, unless a purge, a pause or the
    // end changes what is waiting.
    changed.wait_for(lock, TimeOf(next > played ? next - played : 0), [&] {
      return quit || paused || heardLater.empty() || heardLater.front().frame != next;
    });
  }
}

}  // namespace tovrin::speech
