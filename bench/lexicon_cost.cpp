// What a pronunciation dictionary of 1,000 rules costs when the GPL-3 text
// is read: making the dictionary ready and applying it, to the whole text
// and piece by piece as the voice is given it, against the time tovrin-say
// takes to render the same text into a WAV file with eSpeak NG (goal: at
// most 5 %). The rules are words of the text itself, so many of them match.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "text/lexicon.h"

namespace {

using tovrin::bench::Median;
using tovrin::bench::TimeRun;

constexpr int kRules = 1000;
constexpr int kApplyRuns = 20;
constexpr int kRenderRuns = 3;
constexpr size_t kPiece = 2048;  // about what the runtime gives eSpeak at a time
constexpr const char* kVoice = "eSpeak NG English (America)";

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The first kRules different words of the text (made-up ones after them,
// should it have fewer): most whole words without regard to case, some
// minding case, some matching anywhere.
std::vector<tovrin::LexiconRule> RulesFrom(const std::string& text) {
  std::vector<tovrin::LexiconRule> rules;
  std::set<std::string> seen;
  std::string word;
  for (char c : text + " ") {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += c;
      continue;
    }
    if (word.size() > 1 && seen.insert(tovrin::AsciiLowerCopy(word)).second && int(rules.size()) < kRules) {
      const int n = int(rules.size());
      rules.push_back({word, "zz" + word, n % 20 != 0, n % 7 == 0});
    }
    word.clear();
  }
  while (int(rules.size()) < kRules) rules.push_back({"qx" + std::to_string(rules.size()), "kyoo ex"});
  return rules;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t Pieces(const std::u16string& text, const tovrin::Lexicon& lexicon) {
  size_t replaced = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.size(), start + kPiece);
    while (end < text.size() && text[end] != u' ' && text[end] != u'\n') ++end;
    replaced += lexicon.Apply(std::u16string_view(text).substr(start, end - start), tovrin::EngineKind::Espeak)
                    .replacements.size();
    start = end;
  }
  return replaced;
}

double RenderSeconds() {
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return -1;
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  std::vector<double> times;
  for (int i = 0; i < kRenderRuns; ++i) {
    std::filesystem::remove(folder + "/x.wav");
    times.push_back(TimeRun({TOVRIN_SAY_PATH, "--voice", kVoice, "-f", BENCH_TEXT_PATH, "-o", folder + "/x.wav"}));
  }
  std::filesystem::remove_all(folder);
  return *std::min_element(times.begin(), times.end()) < 0 ? -1 : Median(times);
}

}  // namespace

int main() {
  const std::string bytes = ReadAll(BENCH_TEXT_PATH);
  const std::u16string text = tovrin::Utf8ToUtf16(bytes);
  const std::vector<tovrin::LexiconRule> rules = RulesFrom(bytes);
  std::vector<double> make, whole, pieces;
  size_t replaced = 0, replacedInPieces = 0;
  for (int i = 0; i < kApplyRuns; ++i) {
    std::unique_ptr<tovrin::Lexicon> lexicon;
    make.push_back(Seconds([&] { lexicon = std::make_unique<tovrin::Lexicon>(rules); }));
    whole.push_back(Seconds([&] { replaced = lexicon->Apply(text, tovrin::EngineKind::Espeak).replacements.size(); }));
    pieces.push_back(Seconds([&] { replacedInPieces = Pieces(text, *lexicon); }));
  }
  const double render = RenderSeconds();
  if (render < 0) {
    std::printf("lexicon_cost: tovrin-say could not render %s\n", BENCH_TEXT_PATH);
    return 1;
  }
  const double cost = Median(make) + std::max(Median(whole), Median(pieces));
  std::printf("lexicon_cost: %zu rules on %s (%zu units), medians\n", rules.size(), BENCH_TEXT_PATH, text.size());
  std::printf("  make ready          %8.2f ms\n", 1000 * Median(make));
  std::printf("  apply, whole text   %8.2f ms (%zu words replaced)\n", 1000 * Median(whole), replaced);
  std::printf("  apply, in pieces    %8.2f ms (%zu words replaced)\n", 1000 * Median(pieces), replacedInPieces);
  std::printf("  tovrin-say -o       %8.2f ms (%d runs)\n", 1000 * render, kRenderRuns);
  std::printf("  share of render     %8.2f %% (goal <= 5 %%)\n", 100 * cost / render);
  return 0;
}
