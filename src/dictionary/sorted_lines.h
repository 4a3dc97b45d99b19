#pragma once
// A text file of lines sorted byte by byte on their first field, as
// WordNet's index.* and *.exc files are: a line is found by binary search
// over byte offsets of the mapped file, without reading the rest.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/mapped_file.h"

namespace tovrin::dictionary {

class CSortedLines {
 public:
  bool Open(const std::string& path) { return file_.Open(path); }
  bool isOpen() const { return file_.size() > 0; }

  // The line whose first field (up to the first space) is `key`, without
  // its line break; empty when there is none. An unsorted file only makes
  // lines go unfound: the search always ends.
  std::string_view Find(std::string_view key) const;

  std::string_view bytes() const { return file_.bytes(); }

 private:
  CMappedFile file_;
};

// The fields of a line, split at runs of spaces.
std::vector<std::string_view> SplitFields(std::string_view line);

}  // namespace tovrin::dictionary
