/*
 * Builds a ZIP archive in memory. MakeZip appends each entry's local header, name and body to the
 * output and collects the matching central directory record in a second string, which follows the
 * last entry together with the end record. The CRC and the compressed size come from the real
 * data, while the uncompressed size is the claimed one if the entry has it, so headers and content
 * can disagree.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace tovrin::test {
namespace {

// In a 32-bit size field this value means that the real size is in the ZIP64 extra field.
constexpr std::uint32_t kZip64 = 0xFFFFFFFF;

void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, as ZIP is little-endian: 0x04034b50 goes out as 50 4b 03 04, which starts with
// "PK".
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::string& out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

std::string Deflate(const std::string& data) {
  z_stream z{};
  // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
  // what a ZIP entry holds.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // One call is enough because deflateBound sized the buffer for the whole result; total_out then
  // gives the length to keep.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The offset is where the entry's local header starts in the archive, and size is the claimed size
// if there is one.
struct Written {
  std::uint32_t crc, offset;
  std::uint64_t size, compressedSize;
  bool deflate;
};

// The fields after the signature and version that local and central
// headers share: flags, method, time, date, crc, sizes, name length.
void PutCommon(std::string& out, const ZipEntry& e, const Written& w, bool zip64) {
  Put16(out, 0);
  Put16(out, w.deflate ? 8 : 0);
  Put32(out, 0x00210000);  // 1980-01-01 00:00
  Put32(out, w.crc);
  Put32(out, zip64 ? kZip64 : static_cast<std::uint32_t>(w.compressedSize));
  Put32(out, zip64 ? kZip64 : static_cast<std::uint32_t>(w.size));
  Put16(out, static_cast<std::uint32_t>(e.name.size()));
  // The extra field's length: 2 + 2 + 8 + 8 bytes, which must match what PutZip64Extra writes.
  Put16(out, zip64 ? 20 : 0);
}

void PutZip64Extra(std::string& out, const Written& w) {
  Put16(out, 1);
  Put16(out, 16);
  Put64(out, w.size);
  Put64(out, w.compressedSize);
}

}  // namespace

std::string MakeZip(const std::vector<ZipEntry>& entries) {
  std::string out, central;
  for (const ZipEntry& e : entries) {
    const std::string body = e.deflate ? Deflate(e.data) : e.data;
    const Written w{static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))),
                    static_cast<std::uint32_t>(out.size()), e.claimedSize.value_or(e.data.size()), body.size(), e.deflate};
    // The limit itself counts too, since it is the marker value. An entry of a few bytes that
    // claims 5 GiB gets the marker in both 32-bit fields and its sizes in the extra field.
    const bool zip64 = w.size >= kZip64;
    Put32(out, 0x04034b50);
    Put16(out, zip64 ? 45 : 20);
    PutCommon(out, e, w, zip64);
    out += e.name;
    if (zip64) PutZip64Extra(out, w);
    out += body;

    Put32(central, 0x02014b50);
    Put16(central, zip64 ? 45 : 20);
    Put16(central, zip64 ? 45 : 20);
    PutCommon(central, e, w, zip64);
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, w.offset);
    central += e.name;
    if (zip64) PutZip64Extra(central, w);
  }
  // Taken before the directory is appended, because the end record must point to its start.
  const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

}  // namespace tovrin::test
