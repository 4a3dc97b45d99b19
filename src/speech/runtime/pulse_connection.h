#pragma once
// A threaded PulseAudio main loop with one context, connected without
// autospawn and with bounded waits, so nothing here can hang on a dead or
// missing server. Private to the runtime.

#include <pulse/pulseaudio.h>

#include <string>

namespace tovrin::speech::detail {

class PulseConnection {
 public:
  static constexpr pa_usec_t kConnectTimeout = 2 * PA_USEC_PER_SEC;

  PulseConnection() = default;
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // Starts the loop and connects; false with a readable reason.
  bool Connect(const char* clientName, std::string* error);
  // True (with the reason) when the server refuses a connection before any
  // answer is awaited: a missing or dead local socket. Never waits, so a
  // server that is stopped or slow answers false.
  static bool RefusedAtOnce(std::string* error);
  void Disconnect();

  pa_threaded_mainloop* Loop() const { return loop_; }
  pa_context* Context() const { return context_; }
  bool Failed() const;  // the context broke (call with the loop locked)
  std::string ErrorText() const;

  // The following are called with the loop locked.
  // Sleeps until a callback signals or at most usec have passed.
  void WaitAtMost(pa_usec_t usec);
  // Waits for op to finish, at most timeout; false when it did not.
  bool WaitOperation(pa_operation* op, pa_usec_t timeout);
  void Signal() { pa_threaded_mainloop_signal(loop_, 0); }

 private:
  bool WaitReady(std::string* error);
  static void OnContextState(pa_context* c, void* self);

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

// Holds the loop's lock for a scope.
class PulseLock {
 public:
  explicit PulseLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~PulseLock() { pa_threaded_mainloop_unlock(loop_); }
  PulseLock(const PulseLock&) = delete;
  PulseLock& operator=(const PulseLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// "unix:/path" or "the default server", for messages.
std::string PulseServerName();

}  // namespace tovrin::speech::detail
