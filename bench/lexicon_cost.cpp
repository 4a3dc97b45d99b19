// What a pronunciation dictionary of 1,000 rules costs when the GPL-3 text
// is read: making the dictionary ready and applying it, to the whole text
// and piece by piece as the voice is given it; then the real render path,
// tovrin-say rendering the text into a WAV file with eSpeak NG with
// --no-lexicon and with --lexicon of 1,000 rules (read, checked, applied,
// every word event moved back), goal: at most 5 % more. The rules are words
// of the text itself, so many of them match. For the render the readings
// are the words in another case, minding case ("License" -> "license"),
// made-up words after them: nearly every word is replaced, yet eSpeak says
// about the same, so the two renders speak alike and differ by what the
// dictionary costs.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "text/lexicon.h"
#include "text/lexicon_csv.h"

namespace {

using tovrin::bench::Median;
using tovrin::bench::TimeRun;

constexpr int kRules = 1000;
constexpr int kApplyRuns = 20;
constexpr int kRenderRuns = 5;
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

// The first kRules different words of the text, each read as itself in
// another case: the CSV for --lexicon.
std::string SameSoundingCsv(const std::string& text) {
  std::string csv = "word,say,whole_word,match_case\n";
  std::set<std::string> seen;
  std::string word;
  int rules = 0;
  for (char c : text + " ") {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += c;
      continue;
    }
    // Only words of one capital at most: eSpeak spells "GPL" out, but would read "gPL" as a word.
    const bool plain =
        word.size() > 1 && std::count_if(word.begin() + 1, word.end(), [](char c) { return c < 'a'; }) == 0;
    if (plain && rules < kRules && seen.insert(word).second) {
      std::string say = word;
      say[0] = char(say[0] >= 'a' ? say[0] - 32 : say[0] + 32);
      if (!seen.count(say)) {  // "This" -> "this" and "this" -> "This" would be a loop
        seen.insert(say);
        csv += word + "," + say + ",1,1\n";
        ++rules;
      }
    }
    word.clear();
  }
  for (; rules < kRules; ++rules) csv += "qx" + std::to_string(rules) + ",kyoo ex,1,0\n";  // none in the text
  return csv;
}

// Median seconds of tovrin-say rendering the text with these options; -1
// when a run failed.
double RenderSeconds(const std::string& folder, const std::vector<std::string>& options, uintmax_t* bytes) {
  std::vector<double> times;
  for (int i = 0; i < kRenderRuns; ++i) {
    std::filesystem::remove(folder + "/x.wav");
    std::vector<std::string> argv = {TOVRIN_SAY_PATH, "--voice", kVoice, "-f", BENCH_TEXT_PATH,
                                     "-o", folder + "/x.wav"};
    argv.insert(argv.end(), options.begin(), options.end());
    times.push_back(TimeRun(argv));
  }
  std::error_code ec;
  *bytes = std::filesystem::file_size(folder + "/x.wav", ec);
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
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  const std::string csv = SameSoundingCsv(bytes);
  std::ofstream(folder + "/rules.csv", std::ios::binary) << csv;
  std::vector<double> check;
  for (int i = 0; i < kApplyRuns; ++i)
    check.push_back(Seconds([&] { tovrin::ReadLexiconCsv(csv, {}, std::nullopt); }));
  uintmax_t plainBytes = 0, ruleBytes = 0;
  const double render = RenderSeconds(folder, {"--no-lexicon"}, &plainBytes);
  const double renderWithRules = RenderSeconds(folder, {"--lexicon", folder + "/rules.csv"}, &ruleBytes);
  std::filesystem::remove_all(folder);
  if (render < 0 || renderWithRules < 0) {
    std::printf("lexicon_cost: tovrin-say could not render %s%s\n", BENCH_TEXT_PATH,
                renderWithRules < 0 ? " with the rules" : "");
    return 1;
  }
  const double cost = Median(make) + std::max(Median(whole), Median(pieces));
  std::printf("lexicon_cost: %zu rules on %s (%zu units), medians\n", rules.size(), BENCH_TEXT_PATH, text.size());
  std::printf("  make ready          %8.2f ms\n", 1000 * Median(make));
  std::printf("  apply, whole text   %8.2f ms (%zu words replaced)\n", 1000 * Median(whole), replaced);
  std::printf("  apply, in pieces    %8.2f ms (%zu words replaced)\n", 1000 * Median(pieces), replacedInPieces);
  std::printf("  share of render     %8.2f %% (in process)\n", 100 * cost / render);
  std::printf("  read and check CSV  %8.2f ms\n", 1000 * Median(check));
  std::printf("  tovrin-say -o --no-lexicon          %8.2f ms (%d runs, %ju bytes of WAV)\n", 1000 * render,
              kRenderRuns, plainBytes);
  std::printf("  tovrin-say -o --lexicon %4zu rules  %8.2f ms (%d runs, %ju bytes of WAV)\n",
              size_t(std::count(csv.begin(), csv.end(), '\n') - 1), 1000 * renderWithRules, kRenderRuns, ruleBytes);
  std::printf("  render path's extra  %8.2f %% (goal <= 5 %%)\n", 100 * (renderWithRules - render) / render);
  return 0;
}
