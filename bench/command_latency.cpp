// How long the voice's commands keep the caller: Speak, Pause, Resume and a
// purge, against a private sound server that runs, and again while it is
// stopped with SIGSTOP. Run inside scripts/with-test-env (for the eSpeak NG
// data and a clean environment); the server is the benchmark's own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pulse_test_daemon.h"
#include "tovrin/speech_runtime.h"

using namespace tovrin::speech;
using Clock = std::chrono::steady_clock;

namespace {

const std::u16string kText =
    u"The committee met on Monday to discuss the plan. After a long debate, its members agreed "
    u"that the budget was too small, and they asked for a new proposal by the end of the month. ";

double TimeMs(const std::function<void()>& call) {
  const auto start = Clock::now();
  call();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits until the voice reports a word of the text being read.
bool WaitForAWord(SpVoice& voice) {
  for (int i = 0; i < 1000; ++i) {
    SPVOICESTATUS status;
    voice.GetStatus(&status, nullptr);
    if (status.ulInputWordLen > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

struct Figures {
  std::vector<double> speak, pause, resume, purge;
};

void Report(const char* server, const char* name, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("  %-8s %-7s median %.3f ms  max %.3f ms (goal: within 5 ms)\n", server, name, ms[ms.size() / 2],
              ms.back());
}

}  // namespace

int main() {
  tovrin::test::PulseTestDaemon daemon;
  std::string error;
  if (!daemon.Start(&error)) {
    std::fprintf(stderr, "command_latency: %s\n", error.c_str());
    return 1;
  }
  tovrin::test::ScopedEnv env("PULSE_SERVER", daemon.Server());
  std::unique_ptr<SpVoice> voice;
  if (Failed(SpVoice::Create(&voice))) return 1;
  // The first Speak of a voice also finds out whether a server runs at all.
  for (bool stopped : {false, true}) {
    std::unique_ptr<SpVoice> fresh;
    if (Failed(SpVoice::Create(&fresh))) return 1;
    if (stopped) daemon.Stop();
    const double ms = TimeMs([&] { fresh->Speak(u"Hello.", SPF_ASYNC, nullptr); });
    if (stopped) daemon.Continue();
    fresh->WaitUntilDone(10000);
    std::printf("  %-8s first Speak of a voice %.3f ms (goal: within 5 ms)\n", stopped ? "stopped" : "running", ms);
  }
  constexpr int kRounds = 10;
  std::printf("command_latency: %d rounds of Speak, Pause, Resume and a purge while reading\n", kRounds);
  for (bool stopped : {false, true}) {
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
      if (Failed(voice->Speak(kText, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr)) || !WaitForAWord(*voice)) {
        std::fprintf(stderr, "command_latency: the voice does not read\n");
        return 1;
      }
      if (stopped) daemon.Stop();
      f.pause.push_back(TimeMs([&] { voice->Pause(); }));
      f.resume.push_back(TimeMs([&] { voice->Resume(); }));
      f.speak.push_back(TimeMs([&] { voice->Speak(kText, SPF_ASYNC, nullptr); }));
      f.purge.push_back(TimeMs([&] { voice->Speak(std::u16string_view(), SPF_PURGEBEFORESPEAK, nullptr); }));
      if (stopped) daemon.Continue();
      voice->WaitUntilDone(10000);  // the worker's flush, once the server answers again
    }
    const char* server = stopped ? "stopped" : "running";
    Report(server, "Speak", f.speak);
    Report(server, "Pause", f.pause);
    Report(server, "Resume", f.resume);
    Report(server, "purge", f.purge);
  }
  return 0;
}
