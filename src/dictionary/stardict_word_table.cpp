/*
 * Checks a sorted word file in one pass and remembers where each entry starts, so that later
 * lookups need no parsing. Scan must succeed before the accessors are used: Word relies on the NUL
 * it found, Trailer on the length it checked, and FindFolded on the order it verified. Only the
 * starts are stored; words and trailers are views into the caller's bytes.
 */
#include "dictionary/stardict_word_table.h"

#include <algorithm>
#include <cstring>

#include "dictionary/stardict_compare.h"

namespace tovrin::dictionary {

DictionaryFault CStarDictWordTable::Scan(std::string_view bytes, uint64_t expectedCount, size_t trailerBytes,
                                         const std::function<bool(std::string_view)>& trailerOk,
                                         DictionaryFault trailerFault) {
  bytes_ = bytes;
  trailerBytes_ = trailerBytes;
  // A fault leaves the entries accepted so far in starts_, so callers must go by the result, not
  // by size().
  starts_.clear();
  // Each entry takes at least a NUL and its trailer: a larger count is a lie
  // that must not reserve memory.
  if (expectedCount > bytes.size() / (trailerBytes + 1)) return DictionaryFault::WordCountMismatch;
  // The check above bounds this by the bytes at hand: 90 bytes with 8-byte trailers reserve at
  // most 10 starts.
  starts_.reserve(size_t(expectedCount));
  std::string_view previous;
  for (size_t pos = 0; pos < bytes.size();) {
    // The extra byte makes room for the NUL of a word of exactly kMaxWordBytes; a longer word is
    // refused without searching the rest of the file.
    const size_t window = std::min(bytes.size() - pos, kMaxWordBytes + 1);
    const void* nul = std::memchr(bytes.data() + pos, '\0', window);
    if (!nul) return DictionaryFault::TruncatedIndex;
    const size_t wordEnd = size_t(static_cast<const char*>(nul) - bytes.data());
    if (bytes.size() - wordEnd - 1 < trailerBytes) return DictionaryFault::TruncatedIndex;
    const std::string_view word = bytes.substr(pos, wordEnd - pos);
    // Equal neighbours pass, so one word may have several entries.
    if (!starts_.empty() && StarDictCompare(previous, word) > 0) return DictionaryFault::UnsortedIndex;
    if (!trailerOk(bytes.substr(wordEnd + 1, trailerBytes))) return trailerFault;
    if (starts_.size() == expectedCount) return DictionaryFault::WordCountMismatch;
    starts_.push_back(pos);
    previous = word;
    pos = wordEnd + 1 + trailerBytes;
  }
  return starts_.size() == expectedCount ? DictionaryFault::None : DictionaryFault::WordCountMismatch;
}

std::string_view CStarDictWordTable::Word(size_t i) const {
  const char* start = bytes_.data() + starts_[i];
  return {start, std::strlen(start)};  // Scan saw the NUL
}

std::string_view CStarDictWordTable::Trailer(size_t i) const {
  return bytes_.substr(starts_[i] + Word(i).size() + 1, trailerBytes_);
}

// A lower-bound search, which needs words that differ only in ASCII case to stand side by side.
// With no match both ends are the insertion point, an empty range.
std::pair<size_t, size_t> CStarDictWordTable::FindFolded(std::string_view word) const {
  size_t first = 0, end = size();
  while (first < end) {
    const size_t mid = first + (end - first) / 2;
    if (CompareFolded(Word(mid), word) < 0) first = mid + 1;
    else end = mid;
  }
  size_t last = first;
  while (last < size() && CompareFolded(Word(last), word) == 0) ++last;
  return {first, last};
}

}  // namespace tovrin::dictionary
