/*
 * Pairs the save dialog's captions with audio types and settles the type of a chosen name.
 */
#include "workspace/audio_file_choice.h"

namespace tovrin {

using speech::AudioFileType;

const std::vector<AudioFilter>& AudioFilters() {
  static const std::vector<AudioFilter> filters = {
      {"音频文件(*.wav)", AudioFileType::Wav},
      {"MP3 音频文件(*.mp3)", AudioFileType::Mp3},
      {"OGG Vorbis 音频文件(*.ogg)", AudioFileType::Ogg},
      {"FLAC 音频文件(*.flac)", AudioFileType::Flac},
      {"Opus 音频文件(*.opus)", AudioFileType::Opus},
  };
  return filters;
}

AudioFileType AudioTypeForSave(const std::string& path, AudioFileType filterType) {
  // With the MP3 filter chosen, "a.flac" gives Flac, while a name without an extension gives Mp3.
  return speech::AudioFileTypeForPath(path).value_or(filterType);
}

}  // namespace tovrin
