/*
 * Owns one read-only file mapping. Open replaces the current mapping, moves hand it over, and
 * Unmap is the one place that releases it, leaving the object empty.
 */
#include "dictionary/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tovrin::dictionary {

CMappedFile::~CMappedFile() { Unmap(); }

// The source is left empty so that its destructor does not unmap the pages now owned here.
CMappedFile::CMappedFile(CMappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

CMappedFile& CMappedFile::operator=(CMappedFile&& other) noexcept {
  // Without this test a self-move would unmap its own data.
  if (this != &other) {
    Unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void CMappedFile::Unmap() {
  if (data_ && size_ > 0) munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

bool CMappedFile::Open(const std::string& path, std::string* error) {
  // Views of the earlier file become invalid here, even if opening the new one fails.
  Unmap();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Opening a directory for reading can succeed, so the type is checked separately.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok && error) *error = "not a regular file";
  // mmap refuses a length of 0, so an empty file counts as opened with nothing mapped.
  if (ok && st.st_size > 0) {
    void* mapped = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ok = mapped != MAP_FAILED;
    if (ok) {
      data_ = static_cast<const char*>(mapped);
      size_ = size_t(st.st_size);
    } else if (error) {
      *error = std::strerror(errno);
    }
  }
  close(fd);  // the mapping keeps the file
  return ok;
}

}  // namespace tovrin::dictionary
