#pragma once
// What tovrin-say does once its arguments are read: list the voices, or
// speak the text aloud, or render it into a WAV file, with the engine and
// voice the main window uses.

#include <cstdio>
#include <string>

#include "cli/say_options.h"

namespace tovrin::cli {

// The text is UTF-8 and spoken exactly as given. Returns an ExitCode;
// messages go to err, voice names and word events to out.
int RunSay(const SayOptions& options, const std::string& text, std::FILE* out, std::FILE* err);

}  // namespace tovrin::cli
