#pragma once
// The installed voices as tovrin-say lists and takes them, over the
// session's engine: name, language tag and engine of each, which one is
// the default, and the voice options applied to the voice.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/say_options.h"
#include "cli/voice_match.h"
#include "speech/text2speech.h"

namespace tovrin::cli {

struct VoiceCatalog {
  std::vector<VoiceInfo> voices;             // in the engine's order
  std::vector<std::u16string> displayNames;  // as the engine gives them
  // The voice that speaks when none is asked for: the stored or preferred
  // one (as the window chooses), else the runtime's own default.
  std::optional<size_t> defaultVoice;
};

VoiceCatalog ReadVoiceCatalog(const std::string& settingsPath, CText2Speech& speech);

// --list-voices: the table on out, or exit 3 when no voice speaks the language asked for.
int ListVoices(CText2Speech& speech, const SayOptions& options, std::FILE* out, std::FILE* err);

// The program's stored choice first, as the window makes it; then -v, -r and -a.
int ApplyVoiceOptions(CText2Speech& speech, const SayOptions& options, std::FILE* err);

}  // namespace tovrin::cli
