#pragma once
// Repeat-and-shadow practice rendered into one audio file, for listening on
// the go: every sentence is read `repeat` times, each reading followed by a
// silence of `gapPercent` percent of its own length, as the window's
// practice runs. One subtitle cue per reading, so a player shows the
// sentence for each time it is heard and nothing during the silences.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "speech/subtitles.h"
#include "tovrin/speech_runtime.h"
#include "text/practice_schedule.h"

namespace tovrin::cli {

struct PracticeRenderResult {
  bool ok = false;
  std::string error;  // why not, when !ok
  std::vector<SubtitleCue> cues;
  uint64_t durationMs = 0;
};

// The voice speaks into a new file at path and goes back to its previous
// output afterwards; the path keeps its old content unless the whole file
// was written. `progress` is called after each step with the share done.
PracticeRenderResult RenderPractice(speech::SpVoice& voice, std::u16string_view text,
                                    const std::string& path, speech::AudioFileType type,
                                    PracticeSettings settings,
                                    const std::function<void(double)>& progress = {});

}  // namespace tovrin::cli
