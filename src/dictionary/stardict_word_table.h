#pragma once
// The sorted word list of an .idx or .syn file: entries of a NUL-terminated
// UTF-8 word followed by a fixed number of bytes (offset and size, or an
// index number). One pass at opening finds where each entry starts and
// checks the file; lookups then binary-search the starts. The bytes stay
// the caller's (a mapping).

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/dictionary_fault.h"

namespace tovrin::dictionary {

class CStarDictWordTable {
 public:
  // Reads the entries of `bytes`, each word followed by `trailerBytes`.
  // Faults: WordCountMismatch (another count than expected, also one the
  // file could never hold), TruncatedIndex (an entry cut off, or a word of
  // more than kMaxWordBytes), UnsortedIndex, and `trailerFault` when
  // `trailerOk` refuses an entry's trailer.
  DictionaryFault Scan(std::string_view bytes, uint64_t expectedCount, size_t trailerBytes,
                       const std::function<bool(std::string_view trailer)>& trailerOk,
                       DictionaryFault trailerFault);

  size_t size() const { return starts_.size(); }
  std::string_view Word(size_t i) const;
  std::string_view Trailer(size_t i) const;
  // The entries whose words equal `word` but for ASCII case: [first, last).
  std::pair<size_t, size_t> FindFolded(std::string_view word) const;

  // StarDict asks for less than 256; some dictionaries go past that.
  static constexpr size_t kMaxWordBytes = 1024;

 private:
  std::string_view bytes_;
  size_t trailerBytes_ = 0;
  std::vector<uint64_t> starts_;
};

}  // namespace tovrin::dictionary
