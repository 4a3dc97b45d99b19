#pragma once
// CStarDict: one StarDict dictionary, opened from its .ifo with the .idx
// (or .idx.gz), .dict (or .dict.dz) and, when present, .syn of the same
// name beside it. Opening reads the .ifo, maps the files and checks the
// whole index once; lookups then binary-search it and read only the
// entries they return.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dict_data.h"
#include "dictionary/dictionary_fault.h"
#include "dictionary/mapped_file.h"
#include "dictionary/stardict_info.h"
#include "dictionary/stardict_word_table.h"

namespace tovrin::dictionary {

struct StarDictHit {
  std::string headword;
  std::string text;  // readable text of the entry's text fields
};

class CStarDict {
 public:
  CStarDict() = default;
  // The word tables point into the mappings and the inflated index.
  CStarDict(const CStarDict&) = delete;
  CStarDict& operator=(const CStarDict&) = delete;

  // None when the dictionary can be used; otherwise why it is skipped.
  DictionaryFault Open(const std::string& ifoPath);
  // What Open answered; MissingData before it ran.
  DictionaryFault fault() const { return fault_; }

  // The book name; before a successful open, the .ifo's file name.
  const std::string& name() const { return name_; }
  const StarDictInfo& info() const { return info_; }
  // BadSynonyms when a .syn is there but damaged: it is then left unused.
  DictionaryFault synonymsFault() const { return synonymsFault_; }

  // Entries whose headword or synonym equals `word` but for ASCII case,
  // those of the same case first, at most `limit`. An entry whose data
  // cannot be read is left out and `unreadable` is set.
  std::vector<StarDictHit> Lookup(std::string_view word, size_t limit, bool* unreadable);

  // Larger entries are taken as damage: no real entry comes near it.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{1} << 20;

 private:
  DictionaryFault OpenFiles(const std::string& ifoPath);
  DictionaryFault OpenIndex(const std::string& base);
  void OpenSynonyms(const std::string& base);
  std::vector<size_t> Matches(std::string_view word) const;
  bool ReadEntry(size_t index, StarDictHit& hit);

  std::string name_;
  DictionaryFault fault_ = DictionaryFault::MissingData;
  StarDictInfo info_;
  CDictData data_;
  CMappedFile indexFile_, synonymFile_;
  std::string inflatedIndex_;  // an .idx.gz, inflated whole
  CStarDictWordTable index_, synonyms_;
  bool haveSynonyms_ = false;
  DictionaryFault synonymsFault_ = DictionaryFault::None;
};

}  // namespace tovrin::dictionary
