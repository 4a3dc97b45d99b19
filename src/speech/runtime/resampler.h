#pragma once
// Streaming 16-bit mono resampling (eSpeak's rate to 44,100 Hz) with libsoxr.
// Input sample n lands on output sample n * outRate / inRate. Private.

#include <cstdint>
#include <string>
#include <vector>

struct soxr;

namespace tovrin::speech::detail {

class Resampler {
 public:
  Resampler(double inRate, double outRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool ok() const { return soxr_ != nullptr; }
  const std::string& error() const { return error_; }
  // Appends the output that these input samples make available.
  void Process(const int16_t* in, size_t count, std::vector<int16_t>& out);
  // Appends the remaining output; the stream then is complete.
  void Flush(std::vector<int16_t>& out);

 private:
  void Run(const int16_t* in, size_t count, std::vector<int16_t>& out);

  ::soxr* soxr_ = nullptr;
  double ratio_;
  std::string error_;
};

}  // namespace tovrin::speech::detail
