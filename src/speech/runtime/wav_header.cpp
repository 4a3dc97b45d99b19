/*
 * Builds the bytes of WAV and RF64 headers and of a LIST chunk of texts. Bytes collects
 * little-endian fields through chained calls, and Take moves the vector out, so a builder is spent
 * after it. Both headers take the same path: the opening tag and size, ds64 for RF64 alone, JUNK
 * to fill the room, then fmt and the data chunk's header. The result is exactly headerBytes long,
 * so the samples follow at that offset.
 */
#include "speech/runtime/wav_header.h"

#include <string_view>

namespace tovrin::speech::detail {
namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFmtBytes = kChunkHeaderBytes + 16;
constexpr size_t kDs64Bytes = kChunkHeaderBytes + 28;
constexpr uint32_t kUnknownSize = 0xFFFFFFFF;  // RF64: the size is in the ds64 chunk

class Bytes {
 public:
  explicit Bytes(size_t reserve) { bytes_.reserve(reserve); }
  Bytes& Tag(std::string_view fourCc) {
    bytes_.insert(bytes_.end(), fourCc.begin(), fourCc.end());
    return *this;
  }
  Bytes& U16(uint16_t v) { return Le(v, 2); }
  Bytes& U32(uint32_t v) { return Le(v, 4); }
  Bytes& U64(uint64_t v) { return Le(v, 8); }
  Bytes& Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Pad(size_t zeros) {
    bytes_.resize(bytes_.size() + zeros, 0);
    return *this;
  }
  // A JUNK chunk that takes exactly `total` bytes, header included.
  Bytes& Junk(size_t total) {
    // The size field leaves out the chunk's own 8 bytes, so a total below 8 would wrap round. An
    // 80-byte WAV header asks for 36 and gets a size of 28.
    Tag("JUNK").U32(uint32_t(total - kChunkHeaderBytes));
    bytes_.resize(bytes_.size() + total - kChunkHeaderBytes, 0);
    return *this;
  }
  // fmt and the data chunk's header: the last 32 bytes of every header here.
  Bytes& FmtAndData(const PcmLayout& l, uint32_t dataSize) {
    const uint16_t blockAlign = uint16_t(l.channels * 2);
    Tag("fmt ").U32(16).U16(1).U16(l.channels).U32(l.rate).U32(l.rate * blockAlign).U16(blockAlign).U16(16);
    return Tag("data").U32(dataSize);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  Bytes& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace

// A 44-byte header with nothing after the data gives 4294967295 - 36 = 4294967259.
uint64_t MaxWavDataBytes(size_t headerBytes, uint64_t trailingBytes) {
  // The RIFF size counts everything after its own 8 bytes.
  return uint64_t(0xFFFFFFFF) - (headerBytes - kChunkHeaderBytes) - trailingBytes;
}

std::vector<uint8_t> InfoList(const std::vector<std::pair<std::string_view, std::string>>& texts) {
  Bytes fields(64);
  for (const auto& [id, text] : texts) {
    if (text.empty()) continue;
    const size_t size = text.size() + 1;  // with its NUL
    // The size counts the NUL but not the pad byte: "ab" has size 3 and two zeros, "abc" size 4
    // and one.
    fields.Tag(id).U32(uint32_t(size)).Text(text).Pad(size % 2 ? 2 : 1);
  }
  std::vector<uint8_t> body = fields.Take();
  if (body.empty()) return body;
  Bytes list(body.size() + 12);
  list.Tag("LIST").U32(uint32_t(body.size() + 4)).Tag("INFO");
  std::vector<uint8_t> chunk = list.Take();
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> WavHeader(const PcmLayout& l, size_t headerBytes) {
  Bytes b(headerBytes);
  // The sum is cut to 32 bits, so dataBytes must respect the limit for these same trailingBytes.
  b.Tag("RIFF").U32(uint32_t(headerBytes - kChunkHeaderBytes + l.dataBytes + l.trailingBytes)).Tag("WAVE");
  if (headerBytes > kPlainWavHeaderBytes) b.Junk(headerBytes - kPlainWavHeaderBytes);
  return b.FmtAndData(l, uint32_t(l.dataBytes)).Take();
}

std::vector<uint8_t> Rf64Header(const PcmLayout& l, size_t headerBytes) {
  Bytes b(headerBytes);
  b.Tag("RF64").U32(kUnknownSize).Tag("WAVE");
  b.Tag("ds64").U32(uint32_t(kDs64Bytes - kChunkHeaderBytes));
  // The third value counts frames, so channels must not be 0: 400 stereo bytes make 400 / 4 = 100.
  b.U64(headerBytes - kChunkHeaderBytes + l.dataBytes + l.trailingBytes).U64(l.dataBytes).U64(l.dataBytes / (2u * l.channels)).U32(0);
  if (headerBytes > kRf64HeaderBytes) b.Junk(headerBytes - kRf64HeaderBytes);
  return b.FmtAndData(l, kUnknownSize).Take();
}

}  // namespace tovrin::speech::detail
