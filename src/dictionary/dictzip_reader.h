#pragma once
// Random access into a .dict.dz: dictzip's gzip file, whose extra field
// "RA" lists the compressed length of each chunk of CHLEN bytes. A read
// inflates only the chunks it spans (the last few are kept), so a
// dictionary of any size costs a few chunks of memory.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_fault.h"

namespace tovrin::dictionary {

class CDictZipReader {
 public:
  CDictZipReader();
  ~CDictZipReader();
  CDictZipReader(const CDictZipReader&) = delete;
  CDictZipReader& operator=(const CDictZipReader&) = delete;

  // The bytes (a mapping) must outlive the reader. DataNotInflatable when
  // they are no gzip file, the chunk table does not fit the file or the
  // first or last chunk does not inflate. A gzip file without the table is
  // refused the same way: IsPlainGzip tells it apart.
  DictionaryFault Open(std::string_view file);
  static bool IsPlainGzip(std::string_view file);

  uint64_t size() const { return size_; }
  // The `length` bytes at `offset` of the inflated data; false when they
  // lie past its end or a chunk does not inflate.
  bool Read(uint64_t offset, uint64_t length, std::string& out);

 private:
  const std::string* Chunk(size_t index);
  bool Inflate(size_t index, std::string& out);
  bool FindSize(uint32_t trailerSize);

  std::string_view file_;
  uint64_t chunkLength_ = 0;
  std::vector<uint64_t> chunkStarts_;  // file offsets; one more than there are chunks
  uint64_t size_ = 0;
  struct Inflater;
  std::unique_ptr<Inflater> inflater_;
  struct Cached {
    size_t index = SIZE_MAX;
    uint64_t lastUse = 0;
    std::string data;
  };
  std::array<Cached, 4> cache_;
  uint64_t uses_ = 0;
};

}  // namespace tovrin::dictionary
