/*
 * Gives random access to the inflated bytes of a dictzip file. Open turns the table in the gzip
 * header into chunk offsets, works out the inflated size and tries the first and last chunk. Read
 * then splits a request at chunk boundaries and gets each piece from Chunk, which calls Inflate
 * when the chunk is not among the cached ones. Read relies on a successful Open. It also changes
 * the cache and the shared zlib stream, so concurrent reads on one object need a lock.
 */
#include "dictionary/dictzip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "dictionary/gzip_file.h"

namespace tovrin::dictionary {
namespace {

constexpr size_t kTrailerBytes = 8;  // CRC-32 and ISIZE

// Reads a little-endian number from its highest byte down: bytes 34 12 (hex) give 0x12, then
// 0x1234. The caller checks the range, and count may be at most 4.
uint32_t Little(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

// One raw-deflate stream, reset for each chunk: dictzip ends every chunk
// with a full flush, so each inflates on its own.
struct CDictZipReader::Inflater {
  z_stream zs;
  bool ready = false;
  Inflater() {
    std::memset(&zs, 0, sizeof zs);
    // Negative window bits select raw deflate, because a chunk has no zlib or gzip header of its
    // own.
    ready = inflateInit2(&zs, -MAX_WBITS) == Z_OK;
  }
  ~Inflater() {
    if (ready) inflateEnd(&zs);
  }
};

CDictZipReader::CDictZipReader() : inflater_(std::make_unique<Inflater>()) {}
CDictZipReader::~CDictZipReader() = default;

bool CDictZipReader::IsPlainGzip(std::string_view file) {
  GzipHeader header;
  return ParseGzipHeader(file, header) && GzipExtraSubfield(header.extra, 'R', 'A').empty();
}

DictionaryFault CDictZipReader::Open(std::string_view file) {
  file_ = file;
  GzipHeader header;
  if (!ParseGzipHeader(file, header) || !inflater_->ready) return DictionaryFault::DataNotInflatable;
  const std::string_view table = GzipExtraSubfield(header.extra, 'R', 'A');
  // The table starts with three 16-bit numbers, the version, the chunk length and the chunk count,
  // followed by one 16-bit compressed length per chunk.
  if (table.size() < 6 || Little(table, 0, 2) != 1) return DictionaryFault::DataNotInflatable;
  chunkLength_ = Little(table, 2, 2);
  const size_t count = Little(table, 4, 2);
  if (chunkLength_ == 0 || count == 0 || table.size() < 6 + 2 * count) return DictionaryFault::DataNotInflatable;
  chunkStarts_.assign(1, header.dataStart);
  // Running sums make entries i and i + 1 the bounds of chunk i: data starting at 100 with lengths
  // 40 and 30 give 100, 140, 170.
  for (size_t i = 0; i < count; ++i) chunkStarts_.push_back(chunkStarts_.back() + Little(table, 6 + 2 * i, 2));
  // The size is tested first so that the subtraction cannot wrap.
  if (file.size() < kTrailerBytes || chunkStarts_.back() > file.size() - kTrailerBytes)
    return DictionaryFault::DataNotInflatable;
  // This must come before the trial chunks, since Inflate derives the expected length from size_.
  if (!FindSize(Little(file, file.size() - 4, 4))) return DictionaryFault::DataNotInflatable;
  // A damaged table or stream shows at its ends; a chunk between them that
  // does not inflate fails only the reads that need it.
  if (!Chunk(0) || !Chunk(count - 1)) return DictionaryFault::DataNotInflatable;
  return DictionaryFault::None;
}

// The inflated size: the trailer keeps it modulo 2^32, and it must end
// within the last chunk.
bool CDictZipReader::FindSize(uint32_t trailerSize) {
  const uint64_t count = chunkStarts_.size() - 1;
  const uint64_t lastStart = (count - 1) * chunkLength_;
  uint64_t size = (lastStart & ~uint64_t(UINT32_MAX)) | trailerSize;
  // With three chunks of 1000 bytes, lastStart is 2000: a trailer of 2500 is accepted, while 1500
  // gains 2^32 here, overshoots the last chunk and is refused.
  if (size <= lastStart) size += uint64_t(1) << 32;
  size_ = size;
  return size > lastStart && size <= lastStart + chunkLength_;
}

bool CDictZipReader::Inflate(size_t index, std::string& out) {
  z_stream& zs = inflater_->zs;
  if (inflateReset(&zs) != Z_OK) return false;
  const uint64_t begin = chunkStarts_[index], end = chunkStarts_[index + 1];
  // Only the last chunk may be shorter: for 2500 bytes in chunks of 1000, chunk 2 must give 500.
  const uint64_t expected = std::min(chunkLength_, size_ - index * chunkLength_);
  out.resize(size_t(expected) + 1);  // one byte more shows a chunk that runs long
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file_.data() + begin));
  zs.avail_in = uInt(end - begin);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  int rc = Z_OK;
  while (rc == Z_OK && zs.avail_in > 0 && zs.avail_out > 0) rc = inflate(&zs, Z_SYNC_FLUSH);
  const size_t produced = out.size() - zs.avail_out;
  out.resize(produced);
  // Z_BUF_ERROR only says that no progress was possible, so the byte count decides whether the
  // chunk is whole.
  return (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR) && produced == expected;
}

// The pointer leads into a cache slot and holds only until a later call refills that slot.
const std::string* CDictZipReader::Chunk(size_t index) {
  // Counting starts at 1, so unused slots, whose lastUse is 0, are filled before a loaded one is
  // replaced.
  ++uses_;
  for (Cached& c : cache_)
    if (c.index == index) {
      c.lastUse = uses_;
      return &c.data;
    }
  Cached& slot = *std::min_element(cache_.begin(), cache_.end(),
                                   [](const Cached& a, const Cached& b) { return a.lastUse < b.lastUse; });
  // Inflate overwrites the slot's data, so the old index is withdrawn first; after a failure no
  // slot claims bytes it does not hold.
  slot.index = SIZE_MAX;
  if (!Inflate(index, slot.data)) return nullptr;
  slot.index = index;
  slot.lastUse = uses_;
  return &slot.data;
}

bool CDictZipReader::Read(uint64_t offset, uint64_t length, std::string& out) {
  out.clear();
  // Written as a subtraction because offset + length could overflow.
  if (offset > size_ || length > size_ - offset) return false;
  while (length > 0) {
    const std::string* chunk = Chunk(size_t(offset / chunkLength_));
    if (!chunk) return false;
    const size_t at = size_t(offset % chunkLength_);
    // With chunks of 1000, reading 300 bytes at 900 takes 100 from chunk 0, then 200 from the
    // start of chunk 1. If a later chunk fails, out still holds the earlier pieces.
    const size_t take = size_t(std::min<uint64_t>(length, chunk->size() - at));
    out.append(*chunk, at, take);
    offset += take;
    length -= take;
  }
  return true;
}

}  // namespace tovrin::dictionary
