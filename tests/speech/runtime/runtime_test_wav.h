#pragma once
// Reads back a WAV file the runtime wrote, and renders text into one.

#include <cstdint>
#include <string>
#include <vector>

#include "speech/runtime/speech_runtime.h"

namespace tovrin::test {

struct WavContent {
  int rate = 0;
  int channels = 0;
  int format = 0;  // libsndfile's format word
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// Nothing (channels 0) when the file cannot be read.
WavContent ReadWav(const std::string& path);
// The largest sample magnitude in frames [from, to).
int PeakIn(const WavContent& wav, size_t from, size_t to);

// Renders text through the voice into a new WAV file at path, as the
// program's save does; the result of the Speak call.
speech::HRESULT RenderToFile(speech::SpVoice& voice, std::u16string_view text, const std::string& path,
                             uint32_t flags = speech::SPF_ASYNC | speech::SPF_IS_NOT_XML);

}  // namespace tovrin::test
