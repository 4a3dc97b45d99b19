#pragma once
// A second null sink on the test environment's sound server, whose monitor
// stands in for a microphone: what is played into the sink is what the
// "microphone" hears. Named after the process, so parallel tests each have
// their own; removed with the object.

#include <string>

namespace tovrin::test {

class ScopedNullSink {
 public:
  explicit ScopedNullSink(const std::string& purpose);
  ~ScopedNullSink();
  ScopedNullSink(const ScopedNullSink&) = delete;
  ScopedNullSink& operator=(const ScopedNullSink&) = delete;

  bool loaded() const { return !module_.empty(); }
  const std::string& name() const { return name_; }
  std::string monitor() const { return name_ + ".monitor"; }

 private:
  std::string name_;
  std::string module_;  // pactl's module index
};

// Runs a command line through the shell; true when it exits with 0.
bool Run(const std::string& command);
// Plays an audio file into the sink and returns when it has been played.
bool PlayInto(const std::string& sink, const std::string& file);

}  // namespace tovrin::test
