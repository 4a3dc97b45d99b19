#pragma once
// Three StarDict dictionaries of 100,000 real headwords each (WordNet's
// lemmas) with 100 to 400 bytes of Chinese an entry, one of them
// dictzip-compressed and one with a phonetic field first, as the
// benchmarks of the word card look words up in; and the page-cache drop
// that makes a lookup's first open a cold one.

#include <string>
#include <vector>

namespace tovrin::bench {

inline constexpr const char* kWordNet = "/usr/share/wordnet";

// Writes them into folder; the paths of their .ifo, .idx and .dict files.
std::vector<std::string> WriteDictionaries(const std::string& folder);

// Drops the files' pages from the page cache, as after a reboot.
void DropFromCache(const std::vector<std::string>& paths);

// WordNet's index and data files.
std::vector<std::string> WordNetFiles();

}  // namespace tovrin::bench
