// Times rendering the same long text into a WAV file with tovrin-say -o and
// with espeak-ng -w (voice en-us, default speed), several runs each, and
// prints both medians and their ratio (goal: at most 1.3).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 5;

// Seconds the program took, or a negative number when it failed.
double TimeRun(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0)
    waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  // A program folder of its own: no stored voice, so the default voice (en-us) at rate 0.
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  const std::string text = BENCH_TEXT_PATH, ours = folder + "/ours.wav", theirs = folder + "/espeak.wav";
  std::vector<double> oursTimes, espeakTimes;
  for (int i = 0; i < kRuns; ++i) {
    // Each run writes a new file: dropping the previous run's hundreds of
    // cached megabytes is not part of rendering.
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    oursTimes.push_back(TimeRun({TOVRIN_SAY_PATH, "-f", text, "-o", ours}));
    espeakTimes.push_back(TimeRun({ESPEAK_NG_PATH, "-v", "en-us", "-f", text, "-w", theirs}));
  }
  std::filesystem::remove_all(folder);
  if (*std::min_element(oursTimes.begin(), oursTimes.end()) < 0 ||
      *std::min_element(espeakTimes.begin(), espeakTimes.end()) < 0) {
    std::printf("render_ratio: a run failed\n");
    return 1;
  }
  double a = Median(oursTimes), b = Median(espeakTimes);
  std::printf("render_ratio: %s (%d runs each, median)\n", BENCH_TEXT_PATH, kRuns);
  std::printf("  tovrin-say -o   %.3f s\n  espeak-ng -w    %.3f s\n", a, b);
  std::printf("  ratio           %.2f (goal <= 1.30)\n", a / b);
  return 0;
}
