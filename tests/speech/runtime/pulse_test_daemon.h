#pragma once
// A private PulseAudio daemon with a null sink, started by a test that has to
// kill or stop its sound server mid-stream without disturbing the shared one.
// The daemon is killed when the thread that started it ends, so a crashed
// test leaves none behind.

#include <sys/types.h>

#include <string>

namespace tovrin::test {

class PulseTestDaemon {
 public:
  PulseTestDaemon();
  ~PulseTestDaemon();
  PulseTestDaemon(const PulseTestDaemon&) = delete;
  PulseTestDaemon& operator=(const PulseTestDaemon&) = delete;

  // Starts the daemon and waits until it answers; false with a reason.
  bool Start(std::string* error);
  void Kill();
  void Stop();      // SIGSTOP: the server keeps its sockets but answers nothing
  void Continue();  // SIGCONT
  // "unix:<socket>", for PULSE_SERVER.
  std::string Server() const { return "unix:" + folder_ + "/native"; }

 private:
  std::string folder_;
  pid_t pid_ = -1;
};

// Sets an environment variable for a scope, restoring the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace tovrin::test
