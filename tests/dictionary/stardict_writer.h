#pragma once
// Writes small StarDict dictionaries for the tests and benchmarks: the
// .ifo, .idx (or .idx.gz), .dict (or dictzip's .dict.dz, or plain gzip) and
// .syn, from entries given as words and their raw data. Every value a
// damaged dictionary gets wrong can be set by hand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::test {

struct StarDictEntry {
  std::string word;
  std::string data;  // the entry's bytes in the .dict, as the type sequence lays them out
};

enum class DictPacking { Plain, DictZip, PlainGzip };

struct StarDictSpec {
  std::string fileName = "test";  // base name of the four files
  std::string bookName = "测试词典";
  std::string version = "2.4.2";
  int offsetBits = 32;
  std::string sameTypeSequence = "m";  // empty: the data carry their type letters
  std::vector<StarDictEntry> entries;  // sorted as StarDict sorts them unless keepOrder
  std::vector<std::pair<std::string, std::string>> synonyms;  // synonym, headword
  DictPacking packing = DictPacking::Plain;
  size_t chunkLength = 1024;  // of a dictzip file
  bool gzipIndex = false;
  bool keepOrder = false;
  uint64_t dataOffsetShift = 0;  // added to every offset: a sparse .dict this much larger
  // Written into the .ifo instead of the true values.
  std::optional<uint64_t> wordCount, indexFileSize;
  std::optional<std::string> ifoOffsetBits;
  std::string extraIfoLines;
};

struct StarDictFiles {
  std::string ifo, idx, dict, syn;
};

StarDictFiles WriteStarDict(const std::string& folder, const StarDictSpec& spec);

// dictzip's file of the data: chunks of chunkLength deflated on their own,
// their compressed lengths in the "RA" extra field.
std::string DictZip(std::string_view data, size_t chunkLength);
// A gzip file as gzip writes it, without the chunk table.
std::string Gzip(std::string_view data);

}  // namespace tovrin::test
