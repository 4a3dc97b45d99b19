#pragma once
// Streaming 16-bit resampling with libsoxr: an engine's mono rate to 44,100 Hz,
// and 44,100 Hz stereo to the 48,000 Hz of Opus files. Input frame n lands
// on output frame n * outRate / inRate. Private.

#include <cstdint>
#include <string>
#include <vector>

struct soxr;

namespace tovrin::speech::detail {

class Resampler {
 public:
  // Samples are interleaved when there is more than one channel.
  Resampler(double inRate, double outRate, unsigned channels = 1);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool ok() const { return soxr_ != nullptr; }
  const std::string& error() const { return error_; }
  // Appends the output that these input frames make available.
  void Process(const int16_t* in, size_t frames, std::vector<int16_t>& out);
  // Appends the remaining output; the stream then is complete.
  void Flush(std::vector<int16_t>& out);

 private:
  void Run(const int16_t* in, size_t frames, std::vector<int16_t>& out);

  ::soxr* soxr_ = nullptr;
  double ratio_;
  unsigned channels_;
  std::string error_;
};

}  // namespace tovrin::speech::detail
