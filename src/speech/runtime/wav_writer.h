#pragma once
// Writes 16-bit PCM WAV into a file descriptor, each sample once. The header
// is written last, by the data's size: up to 4 GiB a plain WAV, past it
// RF64, whose header is larger. Where the file system can insert room at the
// front of a file (fallocate's INSERT_RANGE: ext4, XFS), the data follows the
// usual 44-byte header and one block is inserted in front of it when the
// data outgrows 4 GiB. Elsewhere the room for RF64's header is reserved from
// the start: 80 bytes, which a smaller file keeps as a JUNK chunk in the
// place of RF64's ds64 chunk, as EBU Tech 3306 describes. Chunks given by
// SetTrailer (the LIST of INFO texts players show) follow the data. Private
// to the runtime.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrin::speech::detail {

class WavWriter {
 public:
  // Reserves the header's room in the empty file fd (which stays the
  // caller's); false with error() set when the file takes nothing.
  bool Start(int fd, uint32_t rate, uint16_t channels);
  // Appends interleaved frames, through a buffer of 64 KiB; false with
  // error() set when a write failed.
  bool Write(const int16_t* samples, size_t frames);
  // Chunks to follow the data (whole chunks, of an even size); given before
  // the first frames, as the plain WAV's limit counts them.
  void SetTrailer(std::vector<uint8_t> chunks) { trailer_ = std::move(chunks); }
  // Writes what the buffer holds, the trailer, then the header; false with
  // error() set.
  bool Finish();
  // Tests: the most data a plain WAV may hold before the file becomes RF64.
  void SetPlainLimit(uint64_t bytes) { plainLimit_ = bytes; }
  // errno of the first failure, 0 while all is well.
  int error() const { return error_; }

 private:
  bool Fail(int err);
  bool Flush();
  bool WriteAt(const std::vector<uint8_t>& bytes, int64_t offset);
  bool MakeRoomForRf64();
  uint64_t PlainLimit(size_t headerBytes) const;

  int fd_ = -1;
  uint32_t rate_ = 0;
  uint16_t channels_ = 0;
  size_t room_ = 0;  // bytes before the data
  size_t block_ = 0;  // what INSERT_RANGE inserts; 0 where it cannot
  uint64_t dataBytes_ = 0;
  uint64_t plainLimit_ = UINT64_MAX;
  int error_ = 0;
  std::vector<char> buffer_;  // the data not yet written, in file order
  std::vector<uint8_t> trailer_;
};

}  // namespace tovrin::speech::detail
