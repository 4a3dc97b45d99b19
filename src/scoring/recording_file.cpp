/*
 * Turns an audio file into 16 kHz mono 16-bit samples, and writes such samples back as WAV.
 * Reading is a pipeline worked one chunk at a time: MonoReader decodes and mixes, ToRecordingRate
 * converts and appends to the growing recording, and a last Finish draws out what the resampler
 * still holds. Failures to open, to set up the resampler or to decode come back as text in place
 * of a recording. Writing goes to a temporary file, which takes the target's name only after it
 * has been closed without error.
 */
#include "scoring/recording_file.h"

#include <sndfile.h>
#include <soxr.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tovrin::scoring {

namespace {

constexpr sf_count_t kChunkFrames = 8192;

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

struct SoxrDeleter {
  void operator()(soxr_t s) const { soxr_delete(s); }
};
using SoxrHandle = std::unique_ptr<std::remove_pointer_t<soxr_t>, SoxrDeleter>;

// NaN is caught first, since clamp would pass it on and lround has no defined result for it. The
// upper limit is 32767/32768 because 1.0 would otherwise become 32768, one more than int16_t
// holds; -1.0 becomes -32768 and 0.5 becomes 16384.
int16_t ToSample(float value) {
  if (std::isnan(value)) return 0;
  return int16_t(std::lround(std::clamp(value, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
}

// The file's frames mixed to one channel, chunk by chunk.
class MonoReader {
 public:
  MonoReader(SNDFILE* file, int channels)
      : file_(file), channels_(channels), frames_(size_t(kChunkFrames) * channels) {}
  // The next chunk; empty at the end of the file.
  const std::vector<float>& Next() {
    // The count is in frames, each holding one float per channel, hence a buffer of kChunkFrames
    // times channels. A negative count is taken as zero, so it ends the caller's loop. The vector
    // returned is overwritten by the next call.
    const sf_count_t got = sf_readf_float(file_, frames_.data(), kChunkFrames);
    mono_.assign(size_t(std::max<sf_count_t>(got, 0)), 0.0f);
    for (size_t f = 0; f < mono_.size(); ++f) {
      float sum = 0;
      // Channels are interleaved: in stereo, frame 3 lies at indexes 6 and 7. Dividing the sum by
      // the channel count keeps the mix within the range of its channels.
      for (int c = 0; c < channels_; ++c) sum += frames_[f * size_t(channels_) + size_t(c)];
      mono_[f] = sum / float(channels_);
    }
    return mono_;
  }

 private:
  SNDFILE* file_;
  int channels_;
  std::vector<float> frames_, mono_;
};

// Brings mono float samples at `rate` to 16 kHz 16-bit; no resampler at 16 kHz.
class ToRecordingRate {
 public:
  explicit ToRecordingRate(double rate) {
    if (rate == Recording::kRate) return;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
    io.flags = SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_.reset(soxr_create(rate, Recording::kRate, 1, &error, &io, &quality, nullptr));
    if (error) error_ = error;
    // Output frames per input frame: 1/3 for a 48 kHz file, 2 for an 8 kHz one.
    ratio_ = Recording::kRate / rate;
  }
  const std::string& error() const { return error_; }
  void Add(const std::vector<float>& in, std::vector<int16_t>& out) {
    if (!soxr_) {
      for (float v : in) out.push_back(ToSample(v));
      return;
    }
    Run(in.data(), in.size(), out);
  }
  void Finish(std::vector<int16_t>& out) {
    if (soxr_) Run(nullptr, 0, out);
  }

 private:
  // A null input flushes: soxr then gives out what it still holds.
  void Run(const float* in, size_t frames, std::vector<int16_t>& out) {
    for (;;) {
      // Room for what these frames yield, plus 1024 for samples held back earlier: 8192 frames at
      // 48 kHz get 2730 + 1024 = 3754. A flush passes no frames, so it draws up to 1024 at a time
      // until nothing more comes.
      const size_t room = size_t(double(frames) * ratio_) + 1024, old = out.size();
      out.resize(old + room);
      size_t used = 0, made = 0;
      soxr_process(soxr_.get(), in, frames, &used, out.data() + old, room, &made);
      // Cut back to what was really made, so no zero padding stays between chunks. The resampler
      // may also take less than it was offered; the loop then offers the rest.
      out.resize(old + made);
      if (in) {
        in += used;
        frames -= used;
        if (frames == 0) return;
      } else if (made == 0) {
        return;
      }
    }
  }

  SoxrHandle soxr_;
  double ratio_ = 1;
  std::string error_;
};

RecordingFile Failure(std::string error) { return {std::nullopt, std::move(error)}; }

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", s);
  return text;
}

}  // namespace

RecordingFile ReadRecordingFile(const std::string& path) {
  SF_INFO info{};
  SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) return Failure("cannot read " + path + ": " + sf_strerror(nullptr));
  if (info.channels <= 0 || info.samplerate <= 0) return Failure("cannot read " + path + ": no audio in it");
  // At 48 kHz the limit is 600 * 48000 = 28,800,000 frames per channel, counted at the file's own
  // rate.
  const sf_count_t maxFrames = sf_count_t(kMaxRecordingFileSeconds * info.samplerate);
  if (info.frames > maxFrames)
    return Failure(path + " is longer than " + Seconds(kMaxRecordingFileSeconds) + " seconds");
  ToRecordingRate resample(info.samplerate);
  if (!resample.error().empty()) return Failure("cannot resample " + path + ": " + resample.error());
  MonoReader reader(file.get(), info.channels);
  Recording recording;
  sf_count_t read = 0;
  for (;;) {
    const std::vector<float>& chunk = reader.Next();
    if (chunk.empty()) break;
    read += sf_count_t(chunk.size());
    // Counted again while decoding, so memory stays bounded even if the frame count in the file's
    // header is too low.
    if (read > maxFrames)
      return Failure(path + " is longer than " + Seconds(kMaxRecordingFileSeconds) + " seconds");
    resample.Add(chunk, recording.samples);
  }
  // An empty chunk can mean the end or a decoding error, and only this tells them apart.
  if (sf_error(file.get()) != SF_ERR_NO_ERROR)
    return Failure("cannot read " + path + ": " + sf_strerror(file.get()));
  resample.Finish(recording.samples);
  return {std::move(recording), {}};
}

bool WriteRecordingFile(const Recording& recording, const std::string& path, std::string* error) {
  std::string temp = path + ".XXXXXX";
  // mkstemp replaces the X's in place, so temp holds the real name from here on.
  const int fd = mkstemp(temp.data());
  if (fd < 0) return *error = "cannot write " + path + ": " + std::strerror(errno), false;
  fchmod(fd, 0644);  // mkstemp's 0600 would hide the recording from the user's other programs
  SF_INFO info{};
  info.samplerate = Recording::kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // SF_TRUE hands over the descriptor: sf_close closes it too.
  SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  std::string reason;
  if (!file) {
    reason = sf_strerror(nullptr);
    close(fd);
  } else {
    const sf_count_t count = sf_count_t(recording.samples.size());
    // A full disk shows only here: in a short write or an error at close.
    if (sf_write_short(file, recording.samples.data(), count) != count) reason = sf_strerror(file);
    // An earlier reason is kept, as it lies nearer the cause.
    if (sf_close(file) != 0 && reason.empty()) reason = "write error";
  }
  if (reason.empty() && std::rename(temp.c_str(), path.c_str()) != 0) reason = std::strerror(errno);
  if (reason.empty()) return true;
  *error = "cannot write " + path + ": " + reason;
  unlink(temp.c_str());
  return false;
}

}  // namespace tovrin::scoring
