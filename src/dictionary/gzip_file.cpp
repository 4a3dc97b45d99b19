/*
 * Parses gzip headers and inflates whole gzip files held in memory. ParseGzipHeader finds the
 * extra field and the start of the deflate data, and GzipExtraSubfield searches that field for a
 * two-letter id; both hand out views or offsets into the caller's bytes, which must stay alive.
 * InflateGzipFile works apart from them, leaving the header to zlib and growing its output step by
 * step up to a cap.
 */
#include "dictionary/gzip_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tovrin::dictionary {
namespace {

constexpr unsigned char kFlagHeaderCrc = 0x02, kFlagExtra = 0x04, kFlagName = 0x08, kFlagComment = 0x10;

uint32_t Little16(std::string_view bytes, size_t at) {
  return uint32_t(static_cast<unsigned char>(bytes[at])) | uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Moves `pos` past a NUL-terminated field; false when it has no end.
bool SkipZeroTerminated(std::string_view file, size_t& pos) {
  const size_t nul = file.find('\0', pos);
  if (nul == std::string_view::npos) return false;
  pos = nul + 1;
  return true;
}

}  // namespace

bool ParseGzipHeader(std::string_view file, GzipHeader& header) {
  // After a failure dataStart is still 0, though extra may already have been set.
  header = GzipHeader();
  if (file.size() < 10 || file[0] != '\x1f' || file[1] != '\x8b' || file[2] != 8) return false;
  const auto flags = static_cast<unsigned char>(file[3]);
  // The optional fields follow the ten fixed bytes in this order, so the tests below cannot be
  // rearranged.
  size_t pos = 10;
  if (flags & kFlagExtra) {
    if (file.size() - pos < 2) return false;
    const size_t length = Little16(file, pos);
    if (file.size() - pos - 2 < length) return false;
    header.extra = file.substr(pos + 2, length);
    pos += 2 + length;
  }
  if ((flags & kFlagName) && !SkipZeroTerminated(file, pos)) return false;
  if ((flags & kFlagComment) && !SkipZeroTerminated(file, pos)) return false;
  // The header checksum is stepped over without being compared. This may carry pos past the end,
  // which the next line catches.
  if (flags & kFlagHeaderCrc) pos += 2;
  if (pos > file.size()) return false;
  header.dataStart = pos;
  return true;
}

std::string_view GzipExtraSubfield(std::string_view extra, char si1, char si2) {
  // Each subfield is two id bytes, a 16-bit length and the data, so one with length 10 moves pos
  // by 14. The length check below keeps pos within the field, so the subtraction never wraps.
  for (size_t pos = 0; extra.size() - pos >= 4;) {
    const size_t length = Little16(extra, pos + 2);
    if (extra.size() - pos - 4 < length) return {};
    if (extra[pos] == si1 && extra[pos + 1] == si2) return extra.substr(pos + 4, length);
    pos += 4 + length;
  }
  return {};
}

DictionaryFault InflateGzipFile(std::string_view file, size_t cap, std::string& out) {
  out.clear();
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  // Adding 16 makes zlib expect a gzip header and verify the trailer's checksum and length.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return DictionaryFault::DataNotInflatable;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
  zs.avail_in = uInt(std::min<size_t>(file.size(), UINT32_MAX));  // larger files fail the cap first
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (out.size() > cap) break;
    const size_t had = out.size();
    // The buffer doubles from 64 KiB up to cap + 1; the extra byte proves that the data exceed the
    // cap. A cap of 100000 gives 65536, then 100001.
    out.resize(std::min(cap + 1, std::max<size_t>(had * 2, 1 << 16)));
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    zs.avail_out = uInt(out.size() - had);
    rc = inflate(&zs, Z_NO_FLUSH);
    // Cut back to what was produced, so the next round appends directly after it.
    out.resize(out.size() - zs.avail_out);
  }
  inflateEnd(&zs);
  // Tested before rc, which is still Z_OK when the cap ended the loop.
  if (out.size() > cap) {
    out.clear();
    return DictionaryFault::DataTooLarge;
  }
  if (rc != Z_STREAM_END) {
    out.clear();
    return DictionaryFault::DataNotInflatable;
  }
  return DictionaryFault::None;
}

}  // namespace tovrin::dictionary
