// Times a word card's lookup with three StarDict dictionaries of 100,000
// entries each (one of them dictzip-compressed) and WordNet: the first
// lookup, which finds and opens everything, with the files in the page
// cache and with them dropped from it, then later lookups; and the word's
// US IPA from the speech runtime. Goal: the card within 100 ms of the
// double-click, the first open included. Run it under scripts/with-test-env.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "dictionary/word_lookup.h"
#include "stardict_writer.h"
#include "temp_dir.h"
#include "tovrin/speech_phonetics.h"

namespace {

using tovrin::bench::Median;
using namespace tovrin;
using Clock = std::chrono::steady_clock;

// Caps the headwords taken from the four WordNet index files together, not from each one.
constexpr size_t kEntries = 100000;
constexpr const char* kWordNet = "/usr/share/wordnet";
const char* const kCardWords[] = {"apples", "ran", "better", "studies", "children", "thought", "running",
                                  "quickly", "Government", "qzxv"};

double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// 100,000 real headwords: WordNet's lemmas, its phrases with spaces.
std::vector<std::string> Headwords() {
  // The set drops lemmas that occur under several parts of speech and returns the rest in byte
  // order. Nouns are read first, so once they reach the cap the other files add nothing. An index
  // file that cannot be opened adds no words and raises no error.
  std::set<std::string> words;
  for (const char* pos : {"noun", "verb", "adj", "adv"}) {
    std::ifstream in(std::string(kWordNet) + "/index." + pos);
    std::string line;
    while (std::getline(in, line) && words.size() < kEntries) {
      // The licence text at the top of a WordNet index file is indented, which tells it apart from
      // the entries.
      if (line.empty() || line[0] == ' ') continue;
      // The lemma is the first field, with underscores for spaces: a line starting "ice_cream n"
      // gives "ice cream".
      std::string lemma = line.substr(0, line.find(' '));
      std::replace(lemma.begin(), lemma.end(), '_', ' ');
      words.insert(lemma);
    }
  }
  return {words.begin(), words.end()};
}

// An entry of 100 to 400 bytes of Chinese, as English-Chinese dictionaries hold.
std::string Meaning(std::mt19937& random) {
  static const char* const kParts[] = {"n. ", "v. ", "adj. ", "adv. "};
  static const char* const kHanzi[] = {"苹", "果", "跑", "好", "的", "人", "时", "间", "学", "习",
                                       "工", "作", "地", "方", "快", "慢", "说", "话", "国", "家"};
  std::string text = kParts[random() % 4];
  // Gives 30 to 129 characters. Each piece, the separator included, takes 3 bytes in UTF-8, so the
  // body is 90 to 387 bytes after the part-of-speech label.
  const size_t characters = 30 + random() % 100;
  for (size_t i = 0; i < characters; ++i) text += i % 12 == 11 ? "；" : kHanzi[random() % 20];
  return text;
}

std::vector<std::string> WriteDictionaries(const std::string& folder) {
  const std::vector<std::string> words = Headwords();
  // The fixed seed gives the same meanings on every run of the benchmark, so figures can be
  // compared. The three dictionaries draw from the one generator in turn, so their texts differ.
  std::mt19937 random(7);
  std::vector<std::string> files;
  for (int d = 0; d < 3; ++d) {
    test::StarDictSpec spec;
    spec.fileName = "dict" + std::to_string(d);
    spec.bookName = "英汉词典 " + std::to_string(d + 1);
    spec.packing = d == 1 ? test::DictPacking::DictZip : test::DictPacking::Plain;
    spec.chunkLength = 32768;
    // With a same-type sequence the entry data carries no type letters. For "tm" it is the
    // phonetic text, a zero byte, then the meaning, whose end follows from the entry's size. The
    // zero is built as a one-character string because appending the literal "\0" would add
    // nothing.
    spec.sameTypeSequence = d == 2 ? "tm" : "m";
    for (const std::string& w : words)
      spec.entries.push_back({w, d == 2 ? "/" + w + "/" + std::string(1, '\0') + Meaning(random) : Meaning(random)});
    const test::StarDictFiles f = test::WriteStarDict(folder, spec);
    files.insert(files.end(), {f.ifo, f.idx, f.dict});
    std::printf("  %s: %zu entries, .idx %.1f MB, %s %.1f MB\n", spec.bookName.c_str(), spec.entries.size(),
                std::filesystem::file_size(f.idx) / 1e6, f.dict.substr(f.dict.rfind('.')).c_str(),
                std::filesystem::file_size(f.dict) / 1e6);
  }
  return files;
}

// Drops the files' pages from the page cache, as after a reboot.
void DropFromCache(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) continue;
    // POSIX_FADV_DONTNEED leaves dirty pages in place, so the dictionaries just written must reach
    // the disk first.
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
  }
}

std::vector<std::string> WordNetFiles() {
  std::vector<std::string> files;
  for (const char* pos : {"noun", "verb", "adj", "adv"})
    for (const std::string kind : {"index.", "data."}) files.push_back(std::string(kWordNet) + "/" + kind + pos);
  return files;
}

void TimeEachOpen(const std::vector<std::string>& files) {
  std::printf("opening each dictionary, files dropped from the page cache:");
  for (const std::string& path : files) {
    // The list also holds the .idx and .dict paths; the .ifo path stands for its dictionary, so
    // each is opened once.
    if (!path.ends_with(".ifo")) continue;
    // Done before the clock starts, and again for each dictionary, so that no open gains from
    // pages read by an earlier one.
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
  // The WordNet figure covers these two queries as well as the opening.
  wordNet.Senses("apple", dictionary::PartOfSpeech::Noun, 3);
  wordNet.BaseForms("apples", dictionary::PartOfSpeech::Noun);
  std::printf("; WordNet %.1f ms\n", MsSince(start));
}

// Builds a new lookup object on each call, so no state in the object carries over from the last
// run. The time is taken before the object is destroyed, which keeps closing out of the figure.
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
  // Takes the cost of finding and opening the dictionaries out of the timed lookups.
  lookup.Lookup("warm");
  std::vector<double> ms;
  // 20 rounds of 10 words give 200 samples. 190 of them repeat an earlier word, so the median
  // describes repeats, while a slow first visit shows in the slowest figure.
  for (int round = 0; round < 20; ++round)
    for (const char* word : kCardWords) {
      const Clock::time_point start = Clock::now();
      lookup.Lookup(word);
      ms.push_back(MsSince(start));
    }
  std::printf("later lookups (%zu): median %.2f ms, slowest %.2f ms\n", ms.size(), Median(ms),
              *std::max_element(ms.begin(), ms.end()));
}

void TimeIpa() {
  std::u16string ipa;
  Clock::time_point start = Clock::now();
  // Timed apart from the loop because it includes starting eSpeak NG; its result decides whether
  // FAILED is printed.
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
  // The order matters: the warm lookup runs on pages left by the writing or by the previous cold
  // lookup, and the drop comes just before the cold one. One slow run out of five changes the
  // slowest figure but hardly the median.
  for (int run = 0; run < 5; ++run) {
    warm.push_back(FirstLookupMs(dir.path(), &entries));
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
  // Judged by the median with the files dropped from the cache, not by the slowest run. A missed
  // goal is only printed; the exit status stays 0.
  std::printf("goal: the card within 100 ms, first open included: %s\n",
              Median(cold) < 100 ? "met" : "NOT met");
  return 0;
}
