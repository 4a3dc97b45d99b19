/*
 * The context runs on the loop's own thread, while the calling thread holds the loop lock and
 * sleeps in WaitAtMost until a callback or a timer signals it. WaitReady and WaitOperation fix a
 * deadline once and look at the state again after each wake-up, because a signal does not say what
 * caused it. Disconnect also clears up after a Connect that failed halfway. RefusedAtOnce uses a
 * separate main loop that it never runs, so it sees only what fails inside the connect call
 * itself.
 */
#include "speech/runtime/pulse_connection.h"

#include <cstdlib>

namespace tovrin::speech::detail {

namespace {

void OnTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

}  // namespace

std::string PulseServerName() {
  const char* server = std::getenv("PULSE_SERVER");
  return server && *server ? server : "the default server";
}

PulseConnection::~PulseConnection() { Disconnect(); }

bool PulseConnection::Connect(const char* clientName, std::string* error) {
  loop_ = pa_threaded_mainloop_new();
  context_ = loop_ ? pa_context_new(pa_threaded_mainloop_get_api(loop_), clientName) : nullptr;
  if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
    if (error) *error = "cannot start the PulseAudio client";
    Disconnect();
    return false;
  }
  bool ok = false;
  {
    PulseLock lock(loop_);
    pa_context_set_state_callback(context_, &PulseConnection::OnContextState, this);
    // NOAUTOSPAWN: a missing server must fail, not start one behind our back.
    ok = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 && WaitReady(error);
    // Fills in a reason only where WaitReady left none, so its timeout message is kept.
    if (!ok && error && error->empty())
      *error = "no sound server answers at " + PulseServerName() + ": " + ErrorText();
  }
  // The lock's scope has ended by here: stopping the loop joins its thread, which would deadlock
  // with the lock held.
  if (!ok) Disconnect();
  return ok;
}

bool PulseConnection::RefusedAtOnce(std::string* error) {
  pa_mainloop* loop = pa_mainloop_new();
  pa_context* context = loop ? pa_context_new(pa_mainloop_get_api(loop), "Tovrin probe") : nullptr;
  bool refused = false;
  if (context) {
    // A local socket that nobody listens on fails inside the connect call.
    refused = pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
              !PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
    if (refused && error)
      *error = "no sound server answers at " + PulseServerName() + ": " + pa_strerror(pa_context_errno(context));
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
  if (loop) pa_mainloop_free(loop);
  return refused;
}

bool PulseConnection::WaitReady(std::string* error) {
  const pa_usec_t deadline = pa_rtclock_now() + kConnectTimeout;
  for (;;) {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) return true;
    if (!PA_CONTEXT_IS_GOOD(state)) return false;
    const pa_usec_t now = pa_rtclock_now();
    if (now >= deadline) {
      if (error) *error = "no sound server answers at " + PulseServerName() + ": connection timed out";
      return false;
    }
    // Only the remaining time is waited for: a state change after 0.5 s of the 2 s leaves a sleep
    // of at most 1.5 s.
    WaitAtMost(deadline - now);
  }
}

void PulseConnection::Disconnect() {
  // Once the loop's thread has stopped, no callback can run beside the teardown, so the context is
  // released without the lock.
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
}

bool PulseConnection::Failed() const {
  return !context_ || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
}

std::string PulseConnection::ErrorText() const {
  return context_ ? pa_strerror(pa_context_errno(context_)) : "not connected";
}

void PulseConnection::WaitAtMost(pa_usec_t usec) {
  pa_time_event* timer = pa_context_rttime_new(context_, pa_rtclock_now() + usec, &OnTimer, loop_);
  // Waiting gives up the loop lock and takes it again before returning, so the loop's thread can
  // run callbacks meanwhile.
  pa_threaded_mainloop_wait(loop_);
  if (timer) pa_threaded_mainloop_get_api(loop_)->time_free(timer);
}

bool PulseConnection::WaitOperation(pa_operation* op, pa_usec_t timeout) {
  if (!op) return false;
  const pa_usec_t deadline = pa_rtclock_now() + timeout;
  while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && !Failed()) {
    const pa_usec_t now = pa_rtclock_now();
    if (now >= deadline) break;
    WaitAtMost(deadline - now);
  }
  const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
  // After a cancel the operation's callback no longer runs, so it cannot write to caller data,
  // such as a local variable, that is gone by then.
  if (!done) pa_operation_cancel(op);
  pa_operation_unref(op);
  return done;
}

void PulseConnection::OnContextState(pa_context*, void* self) {
  static_cast<PulseConnection*>(self)->Signal();
}

}  // namespace tovrin::speech::detail
