#pragma once
// Reads back a WAV file that the program wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin::test {

struct WavContent {
  int rate = 0;
  int channels = 0;
  int format = 0;  // libsndfile's format word
  std::vector<int16_t> samples;  // interleaved
  bool Opened() const { return channels != 0; }
  size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// Nothing (channels 0) when the file cannot be read.
WavContent ReadWav(const std::string& path);
// The largest sample magnitude in frames [from, to); the whole file by default.
int PeakIn(const WavContent& wav, size_t from = 0, size_t to = SIZE_MAX);

}  // namespace tovrin::test
