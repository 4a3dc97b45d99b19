#pragma once
// Recordings as audio files: any file libsndfile reads (WAV, FLAC, OGG,
// Opus, MP3 ...), at any rate and with any number of channels, becomes a
// Recording (channels mixed, rate brought to 16 kHz with libsoxr); a
// Recording is written as a 16 kHz mono WAV file.

#include <optional>
#include <string>

#include "scoring/recording.h"

namespace tovrin::scoring {

// Longer files are refused rather than read into memory whole.
constexpr double kMaxRecordingFileSeconds = 600;

struct RecordingFile {
  std::optional<Recording> recording;  // absent when the file could not be read
  std::string error;                   // why, in English, naming the path
};

RecordingFile ReadRecordingFile(const std::string& path);

// Writes a new file beside `path` and renames it over `path` only when it
// is complete, so the path never holds part of a file. False with the
// reason in `error`.
bool WriteRecordingFile(const Recording& recording, const std::string& path, std::string* error);

}  // namespace tovrin::scoring
