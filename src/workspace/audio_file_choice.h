#pragma once
// The file types the save dialog offers and which type a chosen name gets.
// Pure logic: no widgets.

#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin {

struct AudioFilter {
  const char* caption;  // as the dialog lists it, e.g. "音频文件(*.wav)"
  speech::AudioFileType type;
};

// WAV first (the default), then MP3, OGG Vorbis, FLAC and Opus.
const std::vector<AudioFilter>& AudioFilters();

// The type of the file at path: its extension when that names an audio type,
// whatever filter is chosen; otherwise the chosen filter's type.
speech::AudioFileType AudioTypeForSave(const std::string& path, speech::AudioFileType filterType);

}  // namespace tovrin
