/*
 * Makes the dictionary data that lookups are timed on, and evicts files from memory for cold runs.
 * WriteDictionaries reads the headwords once, gives all of them to each of three dictionaries with
 * meanings drawn from one random generator, and returns the paths it wrote. A caller hands those
 * paths, or the ones from WordNetFiles, to DropFromCache before a cold run.
 */
#include "bench_dictionaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "stardict_writer.h"

namespace tovrin::bench {
namespace {

constexpr size_t kEntries = 100000;

// 100,000 real headwords: WordNet's lemmas, its phrases with spaces.
std::vector<std::string> Headwords() {
  // The set merges lemmas found under several parts of speech, so the limit counts distinct words
  // over all four files.
  std::set<std::string> words;
  for (const char* pos : {"noun", "verb", "adj", "adv"}) {
    std::ifstream in(std::string(kWordNet) + "/index." + pos);
    std::string line;
    while (std::getline(in, line) && words.size() < kEntries) {
      // WordNet's index files begin with licence lines that start with a space.
      if (line.empty() || line[0] == ' ') continue;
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
  const size_t characters = 30 + random() % 100;
  // Each character, the semicolon after every eleven included, is 3 bytes of UTF-8, so 30 to 129
  // of them plus the prefix make 93 to 392 bytes.
  for (size_t i = 0; i < characters; ++i) text += i % 12 == 11 ? "；" : kHanzi[random() % 20];
  return text;
}

}  // namespace

std::vector<std::string> WriteDictionaries(const std::string& folder) {
  const std::vector<std::string> words = Headwords();
  // The fixed seed gives the same meanings on each run, so timings stay comparable.
  std::mt19937 random(7);
  std::vector<std::string> files;
  for (int d = 0; d < 3; ++d) {
    test::StarDictSpec spec;
    spec.fileName = "dict" + std::to_string(d);
    spec.bookName = "英汉词典 " + std::to_string(d + 1);
    spec.packing = d == 1 ? test::DictPacking::DictZip : test::DictPacking::Plain;
    spec.chunkLength = 32768;
    spec.sameTypeSequence = d == 2 ? "tm" : "m";
    // With "tm" a NUL must end the phonetic text before the meaning; it is built as a
    // one-character string because a "\0" literal would append nothing.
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
    // POSIX_FADV_DONTNEED leaves dirty pages cached, so freshly written files must reach the disk
    // first.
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

}  // namespace tovrin::bench
