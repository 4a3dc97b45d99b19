// Times a word card's lookup with three StarDict dictionaries of 100,000
// entries each (one of them dictzip-compressed) and WordNet: the first
// lookup, which finds and opens everything, with the files in the page
// cache and with them dropped from it, then later lookups; and the word's
// US IPA from the speech runtime. Goal: the card within 100 ms of the
// double-click, the first open included. Run it under scripts/with-test-env.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_dictionaries.h"
#include "bench_timing.h"
#include "dictionary/word_lookup.h"
#include "temp_dir.h"
#include "tovrin/speech_phonetics.h"

namespace {

using tovrin::bench::DropFromCache;
using tovrin::bench::Median;
using tovrin::bench::WordNetFiles;
using tovrin::bench::WriteDictionaries;
using namespace tovrin;
using Clock = std::chrono::steady_clock;

// Mostly inflected forms, plus a capitalised word and one string that is no English word, so that
// a failed search is timed too.
const char* const kCardWords[] = {"apples", "ran", "better", "studies", "children", "thought", "running",
                                  "quickly", "Government", "qzxv"};

double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Splits the cold cost by source: one figure for each StarDict dictionary, then one for WordNet
// that also includes two queries.
void TimeEachOpen(const std::vector<std::string>& files) {
  std::printf("opening each dictionary, files dropped from the page cache:");
  for (const std::string& path : files) {
    // Each dictionary has three paths in the list, and only its .ifo path is given to Open, so
    // three of the nine pass.
    if (!path.ends_with(".ifo")) continue;
    DropFromCache(files);
    const Clock::time_point start = Clock::now();
    dictionary::CStarDict dict;
    dict.Open(path);
    std::printf(" %.1f ms", MsSince(start));
  }
  DropFromCache(WordNetFiles());
  const Clock::time_point start = Clock::now();
  dictionary::CWordNet wordNet;
  wordNet.Open();
  wordNet.Senses("apple", dictionary::PartOfSpeech::Noun, 3);
  wordNet.BaseForms("apples", dictionary::PartOfSpeech::Noun);
  std::printf("; WordNet %.1f ms\n", MsSince(start));
}

// Builds a new CWordLookup on each call, so that object brings nothing over from an earlier call
// and the figure includes its construction. The clock stops before the return, which keeps its
// destruction out of the figure.
double FirstLookupMs(const std::string& folder, size_t* entries) {
  const Clock::time_point start = Clock::now();
  dictionary::LookupOptions options;
  options.dictionaryFolders = {folder};
  dictionary::CWordLookup lookup(options);
  const dictionary::WordCard card = lookup.Lookup("apples");
  const double ms = MsSince(start);
  *entries = card.entries.size();
  return ms;
}

void TimeLaterLookups(const std::string& folder) {
  dictionary::LookupOptions options;
  options.dictionaryFolders = {folder};
  dictionary::CWordLookup lookup(options);
  // This untimed lookup takes the cost of the first open, which would otherwise land in the first
  // sample and show up as the slowest.
  lookup.Lookup("warm");
  std::vector<double> ms;
  // 20 rounds of 10 words give 200 samples. From the second round on, every word has been looked
  // up before by the same object.
  for (int round = 0; round < 20; ++round)
    for (const char* word : kCardWords) {
      const Clock::time_point start = Clock::now();
      lookup.Lookup(word);
      ms.push_back(MsSince(start));
    }
  std::printf("later lookups (%zu): median %.2f ms, slowest %.2f ms\n", ms.size(), Median(ms),
              *std::max_element(ms.begin(), ms.end()));
}

// Times the first call apart from the 80 later ones, so that start-up does not distort their
// median. Only the first call's result is checked and can print FAILED.
void TimeIpa() {
  std::u16string ipa;
  Clock::time_point start = Clock::now();
  const speech::HRESULT first = speech::GetUsEnglishIpa(u"apples", &ipa);
  const double firstMs = MsSince(start);
  std::vector<double> ms;
  for (int round = 0; round < 20; ++round)
    for (const char16_t* word : {u"apples", u"ran", u"better", u"children"}) {
      start = Clock::now();
      speech::GetUsEnglishIpa(word, &ipa);
      ms.push_back(MsSince(start));
    }
  std::printf("US IPA: first %.1f ms (eSpeak NG starting)%s, later median %.2f ms\n", firstMs,
              speech::Succeeded(first) ? "" : " FAILED", Median(ms));
}

}  // namespace

int main() {
  test::TempDir dir;
  std::printf("writing three dictionaries:\n");
  const std::vector<std::string> files = WriteDictionaries(dir.path());
  size_t entries = 0;
  std::vector<double> warm, cold;
  // Warm and cold lookups alternate: from the second run on, the warm one finds the pages that the
  // cold one before it has just read back in.
  for (int run = 0; run < 5; ++run) {
    warm.push_back(FirstLookupMs(dir.path(), &entries));
    // Both sets must be dropped, since a lookup reads the dictionaries and WordNet; with either
    // left cached the figure would be only partly cold.
    DropFromCache(files);
    DropFromCache(WordNetFiles());
    cold.push_back(FirstLookupMs(dir.path(), &entries));
  }
  std::printf("first lookup of \"apples\" (finds, opens and checks 3 dictionaries and WordNet, %zu entries):\n",
              entries);
  std::printf("  files in the page cache: median %.1f ms, slowest %.1f ms\n", Median(warm),
              *std::max_element(warm.begin(), warm.end()));
  std::printf("  files dropped from it:   median %.1f ms, slowest %.1f ms\n", Median(cold),
              *std::max_element(cold.begin(), cold.end()));
  TimeEachOpen(files);
  TimeLaterLookups(dir.path());
  TimeIpa();
  // The goal is judged on the cold median of five runs, so a single slow run does not fail it. The
  // verdict is only printed; the exit status stays 0 either way.
  std::printf("goal: the card within 100 ms, first open included: %s\n",
              Median(cold) < 100 ? "met" : "NOT met");
  return 0;
}
