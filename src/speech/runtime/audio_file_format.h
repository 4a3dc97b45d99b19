#pragma once
// How each audio file type is written with libsndfile. Private.

#include <cstdint>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

struct AudioFileFormat {
  int sndfileFormat;    // libsndfile's format word
  uint32_t sampleRate;  // of the file; the stream always takes 44,100 Hz
  int channels;         // of the file; the stream always takes stereo
};

AudioFileFormat FormatOf(AudioFileType type);

bool IsCdQualityStereo(const WAVEFORMATEX& format);

}  // namespace tovrin::speech::detail
