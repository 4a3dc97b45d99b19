/*
 * Loads a whole sound file as interleaved 16-bit samples through libsndfile and measures peaks in
 * it.
 */
#include "wav_reader.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

namespace tovrin::test {

WavContent ReadWav(const std::string& path) {
  WavContent wav;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return wav;
  wav.rate = info.samplerate;
  wav.channels = info.channels;
  wav.format = info.format;
  // Sized before the read, in samples; sf_readf_short counts in frames.
  wav.samples.resize(size_t(info.frames) * size_t(info.channels));
  sf_readf_short(f, wav.samples.data(), info.frames);
  sf_close(f);
  return wav;
}

int PeakIn(const WavContent& wav, size_t from, size_t to) {
  int peak = 0;
  // Clamping lets the default SIZE_MAX mean the end and keeps the multiplication below from
  // overflowing.
  to = std::min(to, wav.Frames());
  for (size_t i = from * size_t(wav.channels); i < to * size_t(wav.channels); ++i)
    peak = std::max(peak, std::abs(int(wav.samples[i])));
  return peak;
}

}  // namespace tovrin::test
