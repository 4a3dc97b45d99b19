/*
 * Opens a StarDict dictionary from its .ifo path and looks words up in it. Opening runs in a fixed
 * order, info, data, index, synonyms, because each step checks itself against numbers from those
 * before it. Lookup gathers entry numbers through Matches, and ReadEntry follows each number's
 * trailer to the data and turns the bytes into text. A fault in the synonyms is recorded apart and
 * does not fail the dictionary.
 */
#include "dictionary/stardict_dictionary.h"

#include <algorithm>
#include <filesystem>

#include "dictionary/big_endian.h"
#include "dictionary/gzip_file.h"
#include "dictionary/stardict_entry.h"

namespace tovrin::dictionary {
namespace {

// An .ifo holds a few lines; a larger file of that name is no .ifo.
constexpr uint64_t kMaxInfoBytes = 1 << 20;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The first of the names that is a file; empty when none is.
std::string FirstFile(const std::string& base, std::initializer_list<const char*> endings) {
  // The order of the endings is the order of preference, so a plain file wins over a compressed
  // one beside it.
  for (const char* ending : endings)
    if (IsFile(base + ending)) return base + ending;
  return {};
}

}  // namespace

DictionaryFault CStarDict::Open(const std::string& ifoPath) {
  // The result is also stored, so it can be asked for after the call.
  fault_ = OpenFiles(ifoPath);
  return fault_;
}

DictionaryFault CStarDict::OpenFiles(const std::string& ifoPath) {
  // The file name stands in until the book name is known, so a dictionary that fails early still
  // has a name.
  name_ = std::filesystem::path(ifoPath).filename().string();
  CMappedFile ifo;
  if (!ifo.Open(ifoPath)) return DictionaryFault::UnreadableFile;
  if (ifo.size() > kMaxInfoBytes) return DictionaryFault::NotAnInfoFile;
  if (const DictionaryFault f = ParseStarDictInfo(ifo.bytes(), info_); f != DictionaryFault::None) return f;
  name_ = info_.bookName;
  // The path must end in ".ifo", as those from FindDictionaries do: the last four characters are
  // cut off unchecked.
  const std::string base = ifoPath.substr(0, ifoPath.size() - std::string_view(".ifo").size());
  const std::string dataPath = FirstFile(base, {".dict", ".dict.dz"});
  if (dataPath.empty()) return DictionaryFault::MissingData;
  // The data come before the index because OpenIndex needs their size to check each entry.
  if (const DictionaryFault f = data_.Open(dataPath); f != DictionaryFault::None) return f;
  if (const DictionaryFault f = OpenIndex(base); f != DictionaryFault::None) return f;
  OpenSynonyms(base);
  return DictionaryFault::None;
}

DictionaryFault CStarDict::OpenIndex(const std::string& base) {
  const std::string path = FirstFile(base, {".idx", ".idx.gz"});
  if (path.empty()) return DictionaryFault::MissingIndex;
  if (!indexFile_.Open(path)) return DictionaryFault::UnreadableFile;
  std::string_view bytes = indexFile_.bytes();
  if (path.ends_with(".gz")) {
    // The inflated bytes go into a member, so they live as long as the dictionary, just as the
    // mapped file does.
    if (const DictionaryFault f = InflateGzipFile(bytes, kWholeInflateCap, inflatedIndex_); f != DictionaryFault::None)
      return f;
    bytes = inflatedIndex_;
  }
  // For a .gz index this compares the inflated length, not the file's.
  if (bytes.size() != info_.idxFileSize) return DictionaryFault::IndexSizeMismatch;
  const size_t offsetBytes = info_.idxOffsetBits / 8;
  const uint64_t dataSize = data_.size();
  auto inData = [offsetBytes, dataSize](std::string_view trailer) {
    const uint64_t offset = ReadBigEndian(trailer, offsetBytes);
    const uint64_t size = ReadBigEndian(trailer.substr(offsetBytes), 4);
    // Subtracting avoids overflow: with 100 bytes of data, offset 90 and size 20 fail because only
    // 10 bytes remain.
    return offset <= dataSize && size <= dataSize - offset;
  };
  // A trailer is the offset plus a 4-byte size, so 8 bytes with 32-bit offsets and 12 with 64-bit
  // ones.
  return index_.Scan(bytes, info_.wordCount, offsetBytes + 4, inData, DictionaryFault::IndexPastData);
}

void CStarDict::OpenSynonyms(const std::string& base) {
  const std::string path = base + ".syn";
  // Synonyms are optional, so a missing file is no fault.
  if (!IsFile(path)) return;
  const uint64_t words = index_.size();
  // A synonym's trailer is an entry number. Matches hands it to index_ without another check, so
  // it must be below the word count.
  auto inIndex = [words](std::string_view trailer) { return ReadBigEndian(trailer, 4) < words; };
  haveSynonyms_ = synonymFile_.Open(path) &&
                  synonyms_.Scan(synonymFile_.bytes(), info_.synWordCount, 4, inIndex,
                                 DictionaryFault::BadSynonyms) == DictionaryFault::None;
  if (!haveSynonyms_) synonymsFault_ = DictionaryFault::BadSynonyms;
}

// Index entries for the word: its own entries, then those its synonyms
// name; each once, those whose word has the same case first.
std::vector<size_t> CStarDict::Matches(std::string_view word) const {
  std::vector<size_t> found;
  const auto [first, last] = index_.FindFolded(word);
  for (size_t i = first; i < last; ++i) found.push_back(i);
  if (haveSynonyms_) {
    const auto [synFirst, synLast] = synonyms_.FindFolded(word);
    for (size_t i = synFirst; i < synLast; ++i) {
      const size_t target = size_t(ReadBigEndian(synonyms_.Trailer(i), 4));
      // A synonym may name an entry already found by its own word, or one that another synonym
      // named.
      if (std::find(found.begin(), found.end(), target) == found.end()) found.push_back(target);
    }
  }
  // The partition is stable, so index order survives within both groups: for "polish", entries
  // "Polish", "polish" become "polish", "Polish".
  std::stable_partition(found.begin(), found.end(), [&](size_t i) { return index_.Word(i) == word; });
  return found;
}

bool CStarDict::ReadEntry(size_t index, StarDictHit& hit) {
  const size_t offsetBytes = info_.idxOffsetBits / 8;
  const std::string_view trailer = index_.Trailer(index);
  const uint64_t offset = ReadBigEndian(trailer, offsetBytes);
  const uint64_t size = ReadBigEndian(trailer.substr(offsetBytes), 4);
  std::string data;
  std::vector<EntryField> fields;
  // The size is tested first so that an oversized entry is never read into memory. hit is filled
  // only after all three steps succeed.
  if (size > kMaxEntryBytes || !data_.Read(offset, size, data) ||
      !SplitEntryFields(data, info_.sameTypeSequence, fields))
    return false;
  hit.headword = std::string(index_.Word(index));
  hit.text = EntryText(fields);
  return true;
}

// One damaged entry does not stop the others. unreadable is only ever set to true, so the caller
// must initialise it.
std::vector<StarDictHit> CStarDict::Lookup(std::string_view word, size_t limit, bool* unreadable) {
  std::vector<StarDictHit> hits;
  for (const size_t index : Matches(word)) {
    // The limit counts hits, so damaged or empty entries do not use it up. Entries beyond it are
    // not read, and damage there goes unreported.
    if (hits.size() >= limit) break;
    StarDictHit hit;
    if (!ReadEntry(index, hit)) {
      if (unreadable) *unreadable = true;
    } else if (!hit.text.empty()) {
      hits.push_back(std::move(hit));
    }
  }
  return hits;
}

}  // namespace tovrin::dictionary
