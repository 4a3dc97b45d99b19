// The audio file types: their extensions and libsndfile formats.
#include "speech/runtime/audio_file_format.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace tovrin::speech {
namespace {

struct TypeEntry {
  AudioFileType type;
  const char* extension;
  detail::AudioFileFormat format;
};

// Debian's libsndfile 1.2 writes each of these at 44,100 Hz, except Opus,
// which it writes at 48,000 Hz only.
//
// The voice is mono, so both channels are always equal. The lossy encoders
// would spend twice the time (three times for MP3) and twice the bits on the
// second copy: they get one channel. WAV and FLAC keep the stream's stereo.
constexpr TypeEntry kTypes[] = {
    {AudioFileType::Wav, "wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2}},
    {AudioFileType::Mp3, "mp3", {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1}},
    {AudioFileType::Ogg, "ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1}},
    {AudioFileType::Flac, "flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2}},
    {AudioFileType::Opus, "opus", {SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 1}},
};

const TypeEntry& EntryOf(AudioFileType type) {
  for (const TypeEntry& e : kTypes)
    if (e.type == type) return e;
  return kTypes[0];
}

}  // namespace

std::optional<AudioFileType> AudioFileTypeForPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string extension(path.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const TypeEntry& e : kTypes)
    if (extension == e.extension) return e.type;
  return std::nullopt;
}

const char* AudioFileExtension(AudioFileType type) { return EntryOf(type).extension; }

namespace detail {

AudioFileFormat FormatOf(AudioFileType type) { return EntryOf(type).format; }

bool IsCdQualityStereo(const WAVEFORMATEX& f) {
  const WAVEFORMATEX cd = CdQualityStereoFormat();
  return f.wFormatTag == cd.wFormatTag && f.nChannels == cd.nChannels &&
         f.nSamplesPerSec == cd.nSamplesPerSec && f.wBitsPerSample == cd.wBitsPerSample &&
         f.nBlockAlign == cd.nBlockAlign && f.nAvgBytesPerSec == cd.nAvgBytesPerSec;
}

}  // namespace detail
}  // namespace tovrin::speech
