// Renders the GPL-3 text (5,600 words) into WAV, MP3, OGG, FLAC and Opus with
// tovrin-say -o, three runs each, and prints the median time, the length of
// the audio and the real-time factor (goal: MP3, OGG and Opus at least 100 x).
// espeak-ng -w renders the same text in the same run (goal: WAV at most
// 1.3 x its time). Both speak with eSpeak NG's American English voice.
#include <sndfile.h>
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

using tovrin::bench::TimeRun;

constexpr int kRuns = 3;
constexpr const char* kVoice = "eSpeak NG English (America)";

// Seconds of audio in the file, counted by decoding it; negative when unreadable.
double AudioSeconds(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1;
  std::vector<short> buffer(8192 * size_t(info.channels));
  sf_count_t frames = 0, n = 0;
  while ((n = sf_readf_short(file, buffer.data(), 8192)) > 0) frames += n;
  sf_close(file);
  return double(frames) / info.samplerate;
}

// The median of the runs, or a negative number when one failed.
double MedianRun(const std::vector<std::string>& argv, const std::string& out) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    std::filesystem::remove(out);  // a new file each run, as a user's save makes
    times.push_back(TimeRun(argv));
  }
  if (*std::min_element(times.begin(), times.end()) < 0) return -1;
  return tovrin::bench::Median(times);
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  // A program folder of its own: the normal rate and volume.
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  const std::string text = BENCH_TEXT_PATH;
  std::printf("audio_file_types: %s, tovrin-say --voice \"%s\" -o, median of %d runs\n", BENCH_TEXT_PATH,
              kVoice, kRuns);
  std::printf("  %-5s %9s %11s %9s %10s\n", "type", "time", "audio", "x real", "size");
  int failed = 0;
  double wavTime = -1;
  for (const char* type : {"wav", "mp3", "ogg", "flac", "opus"}) {
    const std::string out = folder + "/gpl-3." + type;
    const double seconds = MedianRun({TOVRIN_SAY_PATH, "--voice", kVoice, "-f", text, "-o", out}, out);
    const double audio = AudioSeconds(out);
    if (seconds < 0 || audio < 0) {
      std::printf("  %-5s failed\n", type);
      failed = 1;
      continue;
    }
    if (std::string(type) == "wav") wavTime = seconds;
    std::printf("  %-5s %8.2fs %10.1fs %8.0fx %8.1f MB\n", type, seconds, audio, audio / seconds,
                double(std::filesystem::file_size(out)) / 1e6);
    std::filesystem::remove(out);
  }
  if (*ESPEAK_NG_PATH && wavTime > 0) {
    const std::string out = folder + "/espeak.wav";
    const double espeak = MedianRun({ESPEAK_NG_PATH, "-v", "en-us", "-f", text, "-w", out}, out);
    if (espeak > 0)
      std::printf("  espeak-ng -w %.2fs; WAV takes %.2f x its time (goal <= 1.30)\n", espeak, wavTime / espeak);
  }
  std::filesystem::remove_all(folder);
  std::printf("  goals: MP3, OGG and Opus >= 100 x real time\n");
  return failed;
}
