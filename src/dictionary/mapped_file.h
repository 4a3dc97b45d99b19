#pragma once
// A file mapped read-only into memory: a dictionary of a gigabyte costs
// address space, not memory, and only the pages a lookup touches are read.

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::dictionary {

class CMappedFile {
 public:
  CMappedFile() = default;
  ~CMappedFile();
  CMappedFile(CMappedFile&& other) noexcept;
  CMappedFile& operator=(CMappedFile&& other) noexcept;
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;

  // False, with the system's reason in `error`, when the path is no regular
  // file or cannot be read. An empty file maps to empty bytes.
  bool Open(const std::string& path, std::string* error = nullptr);

  std::string_view bytes() const { return {data_, size_}; }
  uint64_t size() const { return size_; }

 private:
  void Unmap();
  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace tovrin::dictionary
