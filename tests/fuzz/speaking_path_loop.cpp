// The speaking-path fuzzer without libFuzzer (no clang here): mutated texts
// through the same checks, for a given time or number of texts.
//   speaking_path_loop [--seconds N | --runs N] [--seed N] [--last FILE]
// An engine that aborts takes the whole process with it: with --last, the
// text being checked is always in FILE (UTF-8), to be made a regression case.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/text_codec.h"

#include "speaking_path_check.h"
#include "speaking_path_texts.h"

using namespace tovrin::speech::fuzz;

int main(int argc, char** argv) {
  double seconds = 60;
  long runs = -1;
  const char* last = nullptr;
  uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::atol(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--last")) last = argv[i + 1];
  }
  std::printf("speaking path, seed %llu\n", static_cast<unsigned long long>(seed));
  TextMutator mutator(seed);
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (;; ++done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (runs >= 0 ? done >= runs : elapsed >= seconds) {
      std::printf("%ld texts in %.1f s: every check held\n", done, elapsed);
      return 0;
    }
    const std::u16string text = mutator.Next();
    if (last) std::ofstream(last, std::ios::binary | std::ios::trunc) << tovrin::Utf16ToUtf8(text);
    auto failed = CheckTextRules(text);
    if (!failed) failed = CheckSynthesis(text);
    if (failed) {
      std::printf("text %ld failed: %s\ntext: %s\n", done, failed->c_str(), Escaped(text).c_str());
      return 1;
    }
  }
}
