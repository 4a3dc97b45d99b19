// What speaking costs against the engines' own programs, in one run: CPU and
// context switches per second while speaking GPL-3 at the test sink (10 s
// from /proc after 2 s of speech, summed over all threads), peak RSS of
// rendering a 100 KB and a 1 MB text into WAV, the WAV render time, and
// Opus against espeak-ng --stdout piped into ffmpeg's libopus. Prints each
// figure beside the peer's and the ratio with its goal. Run inside
// scripts/with-test-env. An argument names another tovrin-say to measure
// (an older build, for a before-and-after figure).
//
// The 1 MB text makes some 16 hours of audio: a 10 GB WAV file each, for a
// while, in the temporary folder.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_timing.h"

namespace {

using tovrin::bench::Median;
using tovrin::bench::RunCost;
using tovrin::bench::RunToEnd;
using tovrin::bench::Spawn;

constexpr const char* kEspeakVoice = "eSpeak NG English (America)";
constexpr const char* kFliteVoice = "Flite English (America) rms";
constexpr auto kWarmUp = std::chrono::seconds(2);
constexpr auto kWindow = std::chrono::seconds(10);
constexpr int kRenderRuns = 5;
constexpr int kOpusRuns = 3;

std::string say = TOVRIN_SAY_PATH;

// CPU seconds and voluntary context switches of a running process so far,
// summed over the threads it has now.
struct Sample {
  double cpuSeconds = 0;
  long voluntary = 0;
};

Sample SampleOf(pid_t pid) {
  Sample s;
  const double tick = double(sysconf(_SC_CLK_TCK));
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));  // after the name
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i)  // utime and stime are fields 14 and 15
      if (i >= 14) s.cpuSeconds += std::stod(field) / tick;
    std::ifstream status(task.path() / "status");
    while (std::getline(status, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) s.voluntary += std::stol(line.substr(24));
  }
  return s;
}

// CPU share and context switches a second of a program speaking, over the window.
struct SpeakingCost {
  bool ok = false;
  double cpuPercent = 0;
  double switchesPerSecond = 0;
};

SpeakingCost WhileSpeaking(const std::vector<std::string>& argv) {
  SpeakingCost cost;
  const pid_t pid = Spawn(argv);
  if (pid <= 0) return cost;
  std::this_thread::sleep_for(kWarmUp);
  const Sample before = SampleOf(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kWindow);
  const Sample after = SampleOf(pid);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int status = 0;
  // Still speaking at the end of the window, or it failed.
  cost.ok = waitpid(pid, &status, WNOHANG) == 0;
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  cost.cpuPercent = 100 * (after.cpuSeconds - before.cpuSeconds) / seconds;
  cost.switchesPerSecond = double(after.voluntary - before.voluntary) / seconds;
  return cost;
}

void PrintSpeaking(const char* engine, const std::vector<std::string>& ours, const std::vector<std::string>& peer,
                   const char* peerName) {
  const SpeakingCost a = WhileSpeaking(ours), b = WhileSpeaking(peer);
  if (!a.ok || !b.ok) {
    std::printf("  %s: a program did not keep speaking (%s %s)\n", engine, a.ok ? "" : "tovrin-say", b.ok ? "" : peerName);
    return;
  }
  std::printf("  %-7s tovrin-say CPU %5.2f %%  %5.0f switches/s | %-9s CPU %5.2f %%  %5.0f switches/s | "
              "CPU x %.2f (goal <= 1.50), switches goal <= 200/s\n",
              engine, a.cpuPercent, a.switchesPerSecond, peerName, b.cpuPercent, b.switchesPerSecond,
              a.cpuPercent / b.cpuPercent);
}

std::string TextOfSize(const std::string& folder, size_t bytes) {
  std::ifstream in(BENCH_TEXT_PATH);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  while (text.size() < bytes) text += source;
  text.resize(bytes);
  const std::string path = folder + "/text-" + std::to_string(bytes) + ".txt";
  std::ofstream(path) << text;
  return path;
}

// The median cost of several runs, each writing a new file; not ok when one failed.
RunCost MedianCost(const std::vector<std::string>& argv, const std::string& out, int runs) {
  std::vector<double> seconds, cpu;
  RunCost last;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove(out);
    last = RunToEnd(argv);
    if (!last.ok) return last;
    seconds.push_back(last.seconds);
    cpu.push_back(last.cpuSeconds);
  }
  std::filesystem::remove(out);
  last.seconds = Median(seconds);
  last.cpuSeconds = Median(cpu);
  return last;
}

void PrintPeakMemory(const std::string& folder) {
  long ours[2] = {0, 0};
  int i = 0;
  for (size_t bytes : {size_t(100) * 1000, size_t(1000) * 1000}) {
    const std::string text = TextOfSize(folder, bytes), out = folder + "/memory.wav";
    const RunCost a = MedianCost({say, "--voice", kEspeakVoice, "-f", text, "-o", out}, out, 1);
    const RunCost b = MedianCost({ESPEAK_NG_PATH, "-v", "en-us", "-f", text, "-w", out}, out, 1);
    std::filesystem::remove(text);
    if (!a.ok || !b.ok) {
      std::printf("  peak RSS, %zu KB text: a run failed\n", bytes / 1000);
      return;
    }
    ours[i++] = a.maxRssKiB;
    std::printf("  peak RSS, %4zu KB text to WAV: tovrin-say %6.1f MiB (%.0f s) | espeak-ng -w %6.1f MiB (%.0f s)\n",
                bytes / 1000, a.maxRssKiB / 1024.0, a.seconds, b.maxRssKiB / 1024.0, b.seconds);
  }
  std::printf("  tovrin-say grows by %.1f MiB from 100 KB to 1 MB (goal <= 2 MB)\n", (ours[1] - ours[0]) / 1024.0);
}

void PrintRender(const char* what, const RunCost& ours, const RunCost& peer, const char* peerName, double goal) {
  if (!ours.ok || !peer.ok) {
    std::printf("  %s: a run failed\n", what);
    return;
  }
  std::printf("  %-13s tovrin-say %6.2f s (CPU %6.2f s) | %-22s %6.2f s (CPU %6.2f s) | x %.2f", what,
              ours.seconds, ours.cpuSeconds, peerName, peer.seconds, peer.cpuSeconds, ours.seconds / peer.seconds);
  if (goal > 0) std::printf(" (goal <= %.2f)", goal);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) say = argv[1];
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  // A program folder of its own: rate 0, volume 100.
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  const std::string text = BENCH_TEXT_PATH;
  std::printf("peer_cost: %s against the engines' own programs, %s\n", say.c_str(), BENCH_TEXT_PATH);

  std::printf("speaking at the sink (%lld s after %lld s of speech):\n", (long long)kWindow.count(),
              (long long)kWarmUp.count());
  PrintSpeaking("eSpeak", {say, "--voice", kEspeakVoice, "-f", text}, {ESPEAK_NG_PATH, "-v", "en-us", "-f", text},
                "espeak-ng");
  if (*FLITE_PATH)
    PrintSpeaking("Flite", {say, "--voice", kFliteVoice, "-f", text}, {FLITE_PATH, "-voice", "rms", "-f", text},
                  "flite");

  std::printf("rendering (median of %d runs):\n", kRenderRuns);
  const std::string wav = folder + "/render.wav";
  PrintRender("WAV", MedianCost({say, "--voice", kEspeakVoice, "-f", text, "-o", wav}, wav, kRenderRuns),
              MedianCost({ESPEAK_NG_PATH, "-v", "en-us", "-f", text, "-w", wav}, wav, kRenderRuns), "espeak-ng -w",
              1.2);
  if (*FFMPEG_PATH) {
    const std::string opus = folder + "/render.opus";
    const std::string pipeline = std::string(ESPEAK_NG_PATH) + " -v en-us -f '" + text + "' --stdout | " +
                                 FFMPEG_PATH + " -v error -y -f wav -i - -c:a libopus '" + opus + "'";
    PrintRender("Opus", MedianCost({say, "--voice", kEspeakVoice, "-f", text, "-o", opus}, opus, kOpusRuns),
                MedianCost({"/bin/sh", "-c", pipeline}, opus, kOpusRuns), "espeak-ng | ffmpeg", 1.1);
  }
  if (*FLITE_PATH) {
    const std::string kal = folder + "/kal16.wav";
    PrintRender("WAV, kal16",
                MedianCost({say, "--voice", "Flite English (America) kal16", "-f", text, "-o", kal}, kal, kRenderRuns),
                MedianCost({FLITE_PATH, "-voice", "kal16", "-f", text, "-o", kal}, kal, kRenderRuns), "flite -o", 0);
  }

  std::printf("memory:\n");
  PrintPeakMemory(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
