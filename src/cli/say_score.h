#pragma once
// tovrin-say --score REF RECORDING: how much of the text of REF a recording
// brings through, word by word, as the window's practice scores a
// learner's repetition.

#include <cstdio>

#include "cli/say_options.h"

namespace tovrin::cli {

// Each word of REF as heard, missed or not scored (JSON lines with
// --events), then "score: P %"; "no speech heard" for a recording without
// speech. kExitUnreadableInput when REF or the recording cannot be read,
// kExitFailure when the recogniser cannot run.
int ScoreRecording(const SayOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace tovrin::cli
