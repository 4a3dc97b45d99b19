#pragma once
// The learner's practice recordings written into a folder, one sentence a
// file: "跟读001.wav" (16 kHz mono) with "跟读001.lrc" and "跟读001.srt"
// holding the sentence over the whole recording. A folder that already holds
// one of the names is left alone: nothing of the user's is overwritten.
// Widget-free.

#include <string>
#include <vector>

#include "scoring/recording.h"

namespace tovrin {

struct SavedTake {
  std::string sentence;  // UTF-8
  scoring::Recording recording;
};

// False with the reason in `error` (Chinese, for the window), when a name
// is taken or a file could not be written; the files written before the
// failure stay.
bool WriteTakeFiles(const std::vector<SavedTake>& takes, const std::string& folder, std::string* error);

// The base name of take `index` (from 0): "跟读001".
std::string TakeFileName(size_t index);

}  // namespace tovrin
