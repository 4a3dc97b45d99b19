/*
 * Gathers a voice's events in memory so that a test can wait for them and inspect them later. The
 * notify callback drains the voice's queue, shows each event to the test's hook, stores it and
 * then wakes the waiters. One mutex guards the stored events, and readers get copies. A separate
 * helper builds long text by repeating one paragraph.
 */
#include "runtime_test_events.h"

#include "tovrin/voice_stream.h"

namespace tovrin::test {

using namespace speech;

EventLog::EventLog(SpVoice& voice) : voice_(&voice) {
  voice_->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
  voice_->SetNotifyCallback([this] { Drain(); });
}

EventLog::~EventLog() {
  // The callback holds this object's address, so it must be unset while the voice still exists.
  if (voice_) voice_->SetNotifyCallback({});
}

void EventLog::Drain() {
  DrainEvents(*voice_, [this](const SPEVENT& e) {
    // The hook runs before the event is stored and without the mutex, so it may read this log or
    // call the voice.
    if (onEvent) onEvent(e);
    std::lock_guard lock(mutex_);
    events_.push_back(e);
    return true;
  });
  arrived_.notify_all();
}

std::vector<SPEVENT> EventLog::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<SPEVENT> EventLog::OfKind(SPEVENTENUM id) const {
  std::vector<SPEVENT> out;
  for (const SPEVENT& e : Events())
    if (e.eEventId == id) out.push_back(e);
  return out;
}

bool EventLog::WaitFor(SPEVENTENUM id, uint32_t stream, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // The scan covers the whole log, so an event that arrived before the call also counts.
  return arrived_.wait_for(lock, limit, [&] {
    for (const SPEVENT& e : events_)
      if (e.eEventId == id && (stream == 0 || e.ulStreamNum == stream)) return true;
    return false;
  });
}

void EventLog::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

std::u16string LongEnglishText(int paragraphs) {
  static const std::u16string kParagraph =
      u"The old lighthouse keeper climbed the stairs every evening at dusk. He carried a small "
      u"lamp, a notebook and a flask of tea, and he counted the steps as he went: there were one "
      u"hundred and twelve of them. From the top he could see the harbour, the fishing boats and "
      u"the long grey line of the coast. Some nights the fog rolled in so thickly that he could "
      u"not see his own hands, and then he rang the great bell until morning. ";
  std::u16string text;
  for (int i = 0; i < paragraphs; ++i) text += kParagraph;
  return text;
}

}  // namespace tovrin::test
