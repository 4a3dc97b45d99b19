/*
 * Finds entries by name in a ZIP archive held in memory and inflates them into the caller's string
 * under a limit per entry and one for all entries together. Open() has to succeed first; until
 * then Contains() answers false and Read() reports the entry as missing. Each entry read to its
 * end adds to inflated_, which narrows what later reads may produce.
 */
#include "documents/zip_archive.h"

#include <zip.h>

namespace tovrin {
namespace {

DocumentError Damaged(std::string_view name, const char* why) {
  return {DocumentFault::DamagedArchive, std::string(name) + ": " + why};
}

DocumentError TooLarge(std::string_view name, std::uint64_t limit) {
  return {DocumentFault::ContentTooLarge,
          std::string(name) + " inflates beyond " + std::to_string(limit >> 20) + " MiB"};
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  // The second signature is the end record, which comes first in an archive without entries.
  return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

void ZipArchive::Closer::operator()(zip_t* archive) const { zip_discard(archive); }

std::optional<DocumentError> ZipArchive::Open(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    // The message is copied into the result here because zip_error_fini() below releases the
    // error's text.
    DocumentError damaged = Damaged("ZIP archive", zip_error_strerror(&error));
    // A failed open leaves the source with this function; after a successful one the archive owns
    // it and frees it.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return damaged;
  }
  zip_error_fini(&error);
  archive_.reset(archive);
  return std::nullopt;
}

long long ZipArchive::Locate(std::string_view name) const {
  const std::string key(name);
  long long index = zip_name_locate(archive_.get(), key.c_str(), 0);
  // Ignoring case is only the second try, so an exact match wins when two names differ in case
  // alone.
  if (index < 0) index = zip_name_locate(archive_.get(), key.c_str(), ZIP_FL_NOCASE);
  return index;
}

bool ZipArchive::Contains(std::string_view name) const { return archive_ && Locate(name) >= 0; }

std::optional<DocumentError> ZipArchive::Read(std::string_view name, std::string& bytes) {
  const long long index = archive_ ? Locate(name) : -1;
  if (index < 0) return Damaged(name, "missing from the archive");
  return ReadIndex(static_cast<std::uint64_t>(index), name, bytes);
}

std::optional<DocumentError> ZipArchive::ReadIndex(std::uint64_t index, std::string_view name, std::string& bytes) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) return Damaged(name, zip_strerror(archive_.get()));
  // After 120 MiB an entry may add only 8 MiB, not 32. No read adds more than its limit, so
  // inflated_ stays within the total and the subtraction cannot wrap below zero.
  const std::uint64_t limit = std::min(kMaxZipEntryBytes, kMaxZipTotalBytes - inflated_);
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) return TooLarge(name, limit);
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive_.get(), index, 0), zip_fclose);
  if (!file) return Damaged(name, zip_strerror(archive_.get()));
  bytes.clear();
  char buffer[1 << 16];
  zip_int64_t n = 0;
  while ((n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
    // The sizes in the archive may lie: count what really comes out.
    if (bytes.size() + static_cast<std::uint64_t>(n) > limit) return TooLarge(name, limit);
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (n < 0) return Damaged(name, zip_file_strerror(file.get()));
  inflated_ += bytes.size();
  return std::nullopt;
}

}  // namespace tovrin
