#pragma once
// The voice list of --list-voices: one line per voice with its name,
// language tag and engine under a heading line, the default voice marked
// "*" before its name. Pure logic.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/voice_match.h"

namespace tovrin::cli {

// The voices listed (indexes into voices, in list order) under the heading;
// columns padded to their longest entry (counted in characters).
std::string VoiceTable(const std::vector<VoiceInfo>& voices, const std::vector<size_t>& listed,
                       std::optional<size_t> defaultVoice);

}  // namespace tovrin::cli
