#pragma once
// The headers of a 16-bit PCM WAV file, written in front of data whose size
// is known only at the end: a plain 44-byte header, the same with a JUNK
// chunk that pads it to a larger room, and the RF64 header (EBU Tech 3306)
// that a file whose data outgrows the 32-bit sizes of a WAV needs. Pure
// functions, little-endian bytes. Private to the runtime.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::speech::detail {

constexpr size_t kPlainWavHeaderBytes = 44;
// RF64, ds64, fmt and data: the room to reserve so that any file can become
// RF64 by rewriting its header. A WAV of this size carries a JUNK chunk in
// the ds64's place.
constexpr size_t kRf64HeaderBytes = 80;

struct PcmLayout {
  uint32_t rate = 0;
  uint16_t channels = 0;
  uint64_t dataBytes = 0;
  uint64_t trailingBytes = 0;  // chunks after the data (a LIST of INFO texts)
};

// The most data a WAV whose header takes headerBytes, and whose data is
// followed by trailingBytes of other chunks, can describe.
uint64_t MaxWavDataBytes(size_t headerBytes, uint64_t trailingBytes = 0);
// A LIST chunk of INFO texts (e.g. {"INAM", title}), each ended by a NUL and
// padded to an even size; empty texts are left out, and so is the whole
// chunk when nothing is left.
std::vector<uint8_t> InfoList(const std::vector<std::pair<std::string_view, std::string>>& texts);
// headerBytes is 44, or 52 and more (the JUNK chunk takes 8 bytes and
// more); dataBytes at most MaxWavDataBytes(headerBytes).
std::vector<uint8_t> WavHeader(const PcmLayout& layout, size_t headerBytes);
// headerBytes is 80, or 88 and more (then with a JUNK chunk after the ds64).
std::vector<uint8_t> Rf64Header(const PcmLayout& layout, size_t headerBytes);

}  // namespace tovrin::speech::detail
