/*
 * Builds StarDict dictionaries on disk from a spec, so that tests can read back layouts and faults
 * of their choosing. WriteStarDict sorts the entries, lays out index, data and synonyms in memory,
 * and then saves them with an info file that describes them. Values set in the spec can override
 * what the info file says, which yields files that contradict each other. DictZip and Gzip share
 * one deflate routine and add their own headers and a common trailer.
 */
#include "stardict_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "dictionary/stardict_compare.h"

namespace tovrin::test {
namespace {

void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  // Highest byte first: 99 in 4 bytes gives 00 00 00 63. Bits above the given width are dropped.
  for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xFF);
}

void PutLittle16(std::string& out, uint32_t value) {
  // Keeps the low 16 bits, so lengths and counts passed here must stay below 65536.
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

void Save(const std::string& path, std::string_view bytes, uint64_t sparseTail = 0) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (sparseTail > 0) file.seekp(std::streamoff(sparseTail));  // a hole of that length first
  file.write(bytes.data(), std::streamsize(bytes.size()));
  // Throws, so a test stops here instead of opening a file that could not be written.
  if (!file) throw std::runtime_error("cannot write " + path);
}

std::string GzipTrailer(std::string_view data) {
  std::string out;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
  for (int i = 0; i < 4; ++i) out += char((crc >> (8 * i)) & 0xFF);
  // Gzip stores the uncompressed length in 32 bits, low byte first, after the checksum.
  for (int i = 0; i < 4; ++i) out += char((data.size() >> (8 * i)) & 0xFF);
  return out;
}

// Raw deflate of `data`, cut into pieces of chunkLength ended by full flushes.
std::vector<std::string> DeflateChunks(std::string_view data, size_t chunkLength) {
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  // Negative window bits give raw deflate without zlib's own header and checksum, since the
  // callers write the gzip framing themselves.
  deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::string> chunks;
  // Empty data still goes through once, so there is at least one chunk and a finished stream. 51
  // bytes in chunks of 7 give 8 chunks, the last with 2 bytes.
  for (size_t at = 0; at < data.size() || chunks.empty(); at += chunkLength) {
    const std::string_view piece = data.substr(at, chunkLength);
    const bool last = at + chunkLength >= data.size();
    // Large enough for the piece and its flush marker, so a single deflate call takes all the
    // input.
    std::string out(deflateBound(&zs, uLong(piece.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    zs.avail_in = uInt(piece.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // A full flush ends on a byte boundary and forgets earlier data, so a reader can inflate a
    // chunk without those before it. The last piece ends the stream instead.
    deflate(&zs, last ? Z_FINISH : Z_FULL_FLUSH);
    out.resize(out.size() - zs.avail_out);
    chunks.push_back(out);
    if (last) break;
  }
  deflateEnd(&zs);
  return chunks;
}

std::string IfoText(const StarDictSpec& spec, uint64_t words, uint64_t indexSize, uint64_t synonyms) {
  std::string ifo = "StarDict's dict ifo file\nversion=" + spec.version + "\nbookname=" + spec.bookName +
                    "\nwordcount=" + std::to_string(spec.wordCount.value_or(words)) +
                    "\nidxfilesize=" + std::to_string(spec.indexFileSize.value_or(indexSize)) + "\n";
  // A stated value wins over the width really used in the index, so the two can be made to differ.
  // Otherwise 32 bits go unmentioned.
  if (spec.ifoOffsetBits) ifo += "idxoffsetbits=" + *spec.ifoOffsetBits + "\n";
  else if (spec.offsetBits == 64) ifo += "idxoffsetbits=64\n";
  if (!spec.sameTypeSequence.empty()) ifo += "sametypesequence=" + spec.sameTypeSequence + "\n";
  if (!spec.synonyms.empty()) ifo += "synwordcount=" + std::to_string(synonyms) + "\n";
  // The extra lines come last, so they can repeat a key that is already given above.
  return ifo + spec.extraIfoLines;
}

std::string PackedData(const StarDictSpec& spec, const std::string& data) {
  switch (spec.packing) {
    case DictPacking::Plain: return data;
    case DictPacking::DictZip: return DictZip(data, spec.chunkLength);
    case DictPacking::PlainGzip: return Gzip(data);
  }
  return data;
}

}  // namespace

std::string DictZip(std::string_view data, size_t chunkLength) {
  const std::vector<std::string> chunks = DeflateChunks(data, chunkLength);
  std::string extra = "RA";
  // Counts what follows it: version, chunk length and chunk count take 6 bytes, and each chunk
  // adds 2. Three chunks give 12.
  PutLittle16(extra, uint32_t(6 + 2 * chunks.size()));
  PutLittle16(extra, 1);
  PutLittle16(extra, uint32_t(chunkLength));
  PutLittle16(extra, uint32_t(chunks.size()));
  for (const std::string& c : chunks) PutLittle16(extra, uint32_t(c.size()));
  // The flag byte 4 announces the extra field, which holds the chunk table.
  std::string out = "\x1f\x8b\x08\x04";
  out += std::string(4, '\0') + "\x02\x03";  // mtime, best compression, Unix
  PutLittle16(out, uint32_t(extra.size()));
  out += extra;
  for (const std::string& c : chunks) out += c;
  return out + GzipTrailer(data);
}

std::string Gzip(std::string_view data) {
  // A chunk as long as the data gives a single piece. The minimum of 1 keeps the chunk length from
  // being zero for empty data.
  const std::vector<std::string> whole = DeflateChunks(data, std::max<size_t>(data.size(), 1));
  // The lengths are given because the literals contain NUL bytes, which would otherwise end them
  // early.
  return std::string("\x1f\x8b\x08\x00", 4) + std::string("\0\0\0\0\0\3", 6) + whole.front() + GzipTrailer(data);
}

StarDictFiles WriteStarDict(const std::string& folder, const StarDictSpec& spec) {
  std::vector<StarDictEntry> entries = spec.entries;
  if (!spec.keepOrder)
    std::stable_sort(entries.begin(), entries.end(), [](const StarDictEntry& a, const StarDictEntry& b) {
      return dictionary::StarDictCompare(a.word, b.word) < 0;
    });
  std::string data, index;
  for (const StarDictEntry& e : entries) {
    index += e.word + '\0';
    // Must run before the data is appended, as the size so far is where this entry starts.
    PutBigEndian(index, spec.dataOffsetShift + data.size(), spec.offsetBits / 8);
    PutBigEndian(index, e.data.size(), 4);
    data += e.data;
  }
  std::vector<std::pair<std::string, uint32_t>> synonyms;
  for (const auto& [synonym, headword] : spec.synonyms) {
    // Searches the entries after sorting, because a synonym stores its headword's position in the
    // written index.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const StarDictEntry& e) { return e.word == headword; });
    synonyms.emplace_back(synonym, uint32_t(it - entries.begin()));
  }
  std::sort(synonyms.begin(), synonyms.end(),
            [](const auto& a, const auto& b) { return dictionary::StarDictCompare(a.first, b.first) < 0; });
  std::string syn;
  for (const auto& [word, target] : synonyms) {
    syn += word + '\0';
    PutBigEndian(syn, target, 4);
  }
  const std::string base = folder + "/" + spec.fileName;
  // Both compressed forms get the name .dict.dz, so a reader has to tell them apart by content.
  StarDictFiles files{base + ".ifo", base + (spec.gzipIndex ? ".idx.gz" : ".idx"),
                      base + (spec.packing == DictPacking::Plain ? ".dict" : ".dict.dz"),
                      spec.synonyms.empty() ? std::string() : base + ".syn"};
  // The size stated is that of the index before compression, even when it is saved gzipped.
  Save(files.ifo, IfoText(spec, entries.size(), index.size(), synonyms.size()));
  Save(files.idx, spec.gzipIndex ? Gzip(index) : index);
  // The hole is made for plain data alone, so dataOffsetShift belongs with that packing.
  Save(files.dict, PackedData(spec, data), spec.packing == DictPacking::Plain ? spec.dataOffsetShift : 0);
  if (!files.syn.empty()) Save(files.syn, syn);
  return files;
}

}  // namespace tovrin::test
