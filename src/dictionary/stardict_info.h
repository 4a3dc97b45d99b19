#pragma once
// The .ifo file of a StarDict dictionary: "StarDict's dict ifo file" on the
// first line, then key=value lines. Versions 2.4.2 and 3.0.0.

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"

namespace tovrin::dictionary {

struct StarDictInfo {
  std::string version;
  std::string bookName;
  uint64_t wordCount = 0;
  uint64_t synWordCount = 0;
  uint64_t idxFileSize = 0;
  int idxOffsetBits = 32;        // 64 only in 3.0.0
  std::string sameTypeSequence;  // empty: each field carries its type
};

// None when the text is a usable .ifo; otherwise why not. A UTF-8 byte
// order mark and CR LF line ends are accepted.
DictionaryFault ParseStarDictInfo(std::string_view text, StarDictInfo& info);

}  // namespace tovrin::dictionary
