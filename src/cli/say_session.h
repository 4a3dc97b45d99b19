#pragma once
// One run of tovrin-say: the engine, its event announcements, and the two
// ways of speaking (aloud, waiting for the end; into a file, blocking).

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "speech/text2speech.h"

namespace tovrin::cli {

class SaySession {
 public:
  SaySession(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  bool Start();  // false (message printed) when the engine cannot start
  int SpeakAloud(const std::string& text, bool printEvents);
  int RenderToFile(const std::string& text, const std::string& path, bool printEvents);

  CText2Speech speech;

 private:
  void OnEventsWaiting();
  void WaitForEvents();
  void DrainEvents(const std::u16string& text, bool print);
  void ShowProgressUntilDone(const std::u16string& text, const bool& done);

  std::FILE* out_;
  std::FILE* err_;
  std::mutex mutex_;
  std::condition_variable eventsWaiting_;
  bool eventsPending_ = false;
};

}  // namespace tovrin::cli
