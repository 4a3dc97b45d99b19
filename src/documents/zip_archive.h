#pragma once
// A ZIP archive in memory (DOCX, EPUB), read through libzip with caps on
// what is inflated: an entry that claims, or turns out, to be larger than
// kMaxZipEntryBytes, or entries that together pass kMaxZipTotalBytes, are
// refused as DocumentFault::ContentTooLarge before they take the time to
// inflate. Broken archives and entries are DocumentFault::DamagedArchive.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "documents/document_fault.h"

typedef struct zip zip_t;

namespace tovrin {

inline constexpr std::uint64_t kMaxZipEntryBytes = 32u << 20;
inline constexpr std::uint64_t kMaxZipTotalBytes = 128u << 20;

// Whether the bytes begin as a ZIP archive does.
bool LooksLikeZip(std::string_view bytes);

class ZipArchive {
 public:
  // The bytes must outlive the archive.
  std::optional<DocumentError> Open(std::string_view bytes);

  bool Contains(std::string_view name) const;
  // The entry's bytes; a missing entry is DamagedArchive.
  std::optional<DocumentError> Read(std::string_view name, std::string& bytes);

 private:
  long long Locate(std::string_view name) const;
  std::optional<DocumentError> ReadIndex(std::uint64_t index, std::string_view name, std::string& bytes);

  struct Closer {
    void operator()(zip_t* archive) const;
  };
  std::unique_ptr<zip_t, Closer> archive_;
  std::uint64_t inflated_ = 0;
};

}  // namespace tovrin
