// tovrin-say -O DIR on 16 copies of a 10 KB text (the first 10,240 bytes of
// the GPL-3 text, cut at a word), with -j 8 and with -j 1: the time of each,
// their ratio (goal: -j 8 at least 4 x faster on an 8-core machine), whether
// the two batches wrote the same 16 files byte for byte, and the machine's
// cores and load average around the runs (other work on the machine takes
// cores from the batch). Voice: the first argument, else the default voice
// of a fresh program folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_timing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 16;
constexpr size_t kTextBytes = 10240;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string LoadAverage() {
  std::string load = ReadAll("/proc/loadavg");
  return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

// Seconds the batch took, negative when it failed.
double Batch(const std::string& jobs, const std::string& out, const std::vector<std::string>& inputs,
             const std::string& voice) {
  std::vector<std::string> argv = {TOVRIN_SAY_PATH, "-O", out, "-j", jobs};
  if (!voice.empty()) argv.insert(argv.end(), {"-v", voice});
  for (const std::string& input : inputs) argv.insert(argv.end(), {"-f", input});
  return tovrin::bench::TimeRun(argv);
}

bool SameFiles(const std::string& a, const std::string& b) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(a)) {
    const std::string name = entry.path().filename().string();
    if (!fs::exists(b + "/" + name) || ReadAll(entry.path().string()) != ReadAll(b + "/" + name)) return false;
    ++count;
  }
  return count == kCopies && std::distance(fs::directory_iterator(b), fs::directory_iterator()) == kCopies;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string voice = argc > 1 ? argv[1] : "";
  std::string folder = (fs::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  std::string text = ReadAll(BENCH_TEXT_PATH).substr(0, kTextBytes);
  text.resize(text.find_last_of(" \n"));
  std::vector<std::string> inputs;
  for (int i = 0; i < kCopies; ++i) {
    inputs.push_back(folder + "/lesson " + std::to_string(i + 1) + ".txt");
    std::ofstream(inputs.back(), std::ios::binary) << text;
  }
  std::printf("batch_speedup: %d copies of %zu bytes of %s, voice %s, WAV\n", kCopies, text.size(), BENCH_TEXT_PATH,
              voice.empty() ? "(the default)" : voice.c_str());
  std::printf("  cores online: %ld, load average before: %s\n", sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str());
  const double parallel = Batch("8", folder + "/j8", inputs, voice);
  std::printf("  -j 8: %.1f s (load average after: %s)\n", parallel, LoadAverage().c_str());
  const double serial = Batch("1", folder + "/j1", inputs, voice);
  std::printf("  -j 1: %.1f s (load average after: %s)\n", serial, LoadAverage().c_str());
  const bool same = parallel > 0 && serial > 0 && SameFiles(folder + "/j8", folder + "/j1");
  std::printf("  the same %d files: %s\n", kCopies, same ? "yes" : "NO");
  if (parallel > 0 && serial > 0) std::printf("  ratio -j 1 / -j 8: %.2f x (goal: at least 4 x)\n", serial / parallel);
  fs::remove_all(folder);
  return parallel > 0 && serial > 0 && same ? 0 : 1;
}
