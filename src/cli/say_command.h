#pragma once
// What tovrin-say does once its arguments are read: print a word card, run
// a batch, list the voices, or read its text and speak it aloud or render
// it into an audio file (or standard output), with the engine and voice
// the main window uses.

#include <cstdio>

#include "cli/say_options.h"

namespace tovrin::cli {

// Returns an ExitCode; messages go to err; voice lists, word cards, word
// events and audio for standard output go to out.
int RunSay(const SayOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace tovrin::cli
