// Event delivery: file events as rendered, sound events when heard.
#include <chrono>

#include "speech/runtime/voice_impl.h"

namespace tovrin::speech {
namespace {

// How often the playback clock is read while events wait for their audio.
constexpr auto kClockPoll = std::chrono::milliseconds(4);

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
  {
    std::lock_guard lock(mutex);
    if (gen != generation) return;
    heardLater.push_back(event);
  }
  changed.notify_all();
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
    if (heardLater.empty()) {
      changed.wait(lock, [&] { return quit || !heardLater.empty(); });
      continue;
    }
    lock.unlock();
    DeliverHeard();
    lock.lock();
    changed.wait_for(lock, kClockPoll, [&] { return quit; });
  }
}

}  // namespace tovrin::speech
