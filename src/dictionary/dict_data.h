#pragma once
// The entry data of a StarDict dictionary: a .dict read through a mapping,
// a .dict.dz read by dictzip's chunks, or a .dict.dz that plain gzip made,
// inflated whole when it is small.

#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/dictionary_fault.h"
#include "dictionary/dictzip_reader.h"
#include "dictionary/mapped_file.h"

namespace tovrin::dictionary {

class CDictData {
 public:
  // `path` ends in ".dict" or ".dict.dz". Faults: UnreadableFile,
  // DataNotInflatable, DataTooLarge.
  DictionaryFault Open(const std::string& path);

  uint64_t size() const;
  // False when the range lies past the end or its data do not inflate.
  bool Read(uint64_t offset, uint64_t length, std::string& out);

 private:
  CMappedFile file_;
  std::unique_ptr<CDictZipReader> zip_;
  std::string inflated_;
  bool wholeInflated_ = false;
};

}  // namespace tovrin::dictionary
