// Times rendering the same long text into a WAV file with tovrin-say -o and
// with espeak-ng -w, both with eSpeak NG's American English voice at its
// default speed, several runs each, and prints both medians and their ratio
// (goal: at most 1.3).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"

namespace {

using tovrin::bench::Median;
using tovrin::bench::TimeRun;

constexpr int kRuns = 5;
constexpr const char* kVoice = "eSpeak NG English (America)";

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  // A program folder of its own: rate 0. The voice is named, because the
  // first choice of a fresh program folder is a Flite voice when Flite is there.
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  const std::string text = BENCH_TEXT_PATH, ours = folder + "/ours.wav", theirs = folder + "/espeak.wav";
  std::vector<double> oursTimes, espeakTimes;
  for (int i = 0; i < kRuns; ++i) {
    // Each run writes a new file: dropping the previous run's hundreds of
    // cached megabytes is not part of rendering.
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    oursTimes.push_back(TimeRun({TOVRIN_SAY_PATH, "--voice", kVoice, "-f", text, "-o", ours}));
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
