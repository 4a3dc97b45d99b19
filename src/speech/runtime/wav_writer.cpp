#include "speech/runtime/wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "speech/runtime/wav_header.h"

namespace tovrin::speech::detail {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;

// Whether the file system inserts room at the front of fd's file: tried on
// the empty file itself, made two blocks long (without writing them) for
// the try. The caller sets the size again; never to 0, which would have ext4
// write the whole file out at its close (its guard for files truncated and
// rewritten in place).
bool CanInsertFront(int fd, off_t block) {
  return ::ftruncate(fd, 2 * block) == 0 && ::fallocate(fd, FALLOC_FL_INSERT_RANGE, 0, block) == 0;
}

off_t BlockOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && st.st_blksize > 0 ? off_t(st.st_blksize) : 4096;
}

}  // namespace

bool WavWriter::Start(int fd, uint32_t rate, uint16_t channels) {
  fd_ = fd;
  rate_ = rate;
  channels_ = channels;
  const off_t block = BlockOf(fd);
  block_ = CanInsertFront(fd, block) ? size_t(block) : 0;
  room_ = block_ ? kPlainWavHeaderBytes : kRf64HeaderBytes;
  // The room stays a hole until Finish writes the header into it.
  if (::ftruncate(fd, off_t(room_)) != 0 || ::lseek(fd, off_t(room_), SEEK_SET) < 0) return Fail(errno);
  return true;
}

bool WavWriter::Write(const int16_t* samples, size_t frames) {
  if (error_) return false;
  const size_t count = frames * channels_;
  if (dataBytes_ + count * sizeof(int16_t) > PlainLimit(room_) && room_ < kRf64HeaderBytes &&
      !(Flush() && MakeRoomForRf64()))
    return false;
  const size_t at = buffer_.size();
  buffer_.resize(at + count * sizeof(int16_t));
  char* out = buffer_.data() + at;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, samples, count * sizeof(int16_t));
  } else {
    for (size_t i = 0; i < count; ++i, out += 2) {  // the file is little-endian
      out[0] = char(uint16_t(samples[i]) & 0xFF);
      out[1] = char(uint16_t(samples[i]) >> 8);
    }
  }
  dataBytes_ += count * sizeof(int16_t);
  return buffer_.size() < kBufferBytes || Flush();
}

bool WavWriter::Flush() {
  const char* bytes = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    bytes += n;
    left -= size_t(n);
  }
  buffer_.clear();
  return true;
}

bool WavWriter::Finish() {
  if (error_ || !Flush()) return false;
  if (!trailer_.empty() && !WriteAt(trailer_, int64_t(room_ + dataBytes_))) return false;
  const PcmLayout layout{rate_, channels_, dataBytes_, trailer_.size()};
  return WriteAt(dataBytes_ <= PlainLimit(room_) ? WavHeader(layout, room_) : Rf64Header(layout, room_), 0);
}

// One block in front of the data, which the file system moves on by it
// (after writing out what it holds of the file: seconds for 4 GiB, but no
// copy), and the end of the file to go on writing at.
bool WavWriter::MakeRoomForRf64() {
  if (::fallocate(fd_, FALLOC_FL_INSERT_RANGE, 0, off_t(block_)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0)
    return Fail(errno);
  room_ += block_;
  return true;
}

bool WavWriter::WriteAt(const std::vector<uint8_t>& bytes, int64_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(offset) + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    done += size_t(n);
  }
  return true;
}

uint64_t WavWriter::PlainLimit(size_t headerBytes) const {
  return std::min(plainLimit_, MaxWavDataBytes(headerBytes, trailer_.size()));
}

bool WavWriter::Fail(int err) {
  if (error_ == 0) error_ = err ? err : EIO;
  return false;
}

}  // namespace tovrin::speech::detail
