#pragma once
// Writes 16-bit PCM WAV into a file descriptor: the data once, behind a room
// reserved for the largest header, which Finish fills in by the data's size.
// Up to 4 GiB the file becomes a plain WAV. Where the file system can cut
// the front of a file (fallocate's COLLAPSE_RANGE: ext4, XFS), the room is
// one block and is cut away, leaving the usual 44-byte header; elsewhere it
// is 80 bytes, and the header keeps a JUNK chunk in the place of RF64's ds64
// chunk, as EBU Tech 3306 describes. Past 4 GiB the file becomes RF64 with
// its header in the same room. Private to the runtime.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrin::speech::detail {

class WavWriter {
 public:
  // Reserves the room in the empty file fd (which stays the caller's);
  // false with error() set when the file takes nothing.
  bool Start(int fd, uint32_t rate, uint16_t channels);
  // Appends interleaved frames; false with error() set when a write failed.
  bool Write(const int16_t* samples, size_t frames);
  // Writes the header (and cuts the room); false with error() set.
  bool Finish();
  // Tests: the most data a plain WAV may hold before the file becomes RF64.
  void SetPlainLimit(uint64_t bytes) { plainLimit_ = bytes; }
  // errno of the first failure, 0 while all is well.
  int error() const { return error_; }

 private:
  bool Fail(int err);
  bool WriteAt(const std::vector<uint8_t>& bytes, int64_t offset);
  bool CutToPlainHeader();
  uint64_t PlainLimit(size_t headerBytes) const;

  int fd_ = -1;
  uint32_t rate_ = 0;
  uint16_t channels_ = 0;
  size_t room_ = 0;  // bytes before the data
  uint64_t dataBytes_ = 0;
  uint64_t plainLimit_ = UINT64_MAX;
  int error_ = 0;
  std::vector<int16_t> swapped_;  // big-endian hosts: the samples in file order
};

}  // namespace tovrin::speech::detail
