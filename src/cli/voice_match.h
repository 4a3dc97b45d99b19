#pragma once
// Which installed voice a name on the command line means, as users of
// speech programs type it: the full display name, a word of it that only
// one voice has ("rms", "slt", "kal16"), or a language tag ("en-us",
// "en-gb", "en"), all without regard to ASCII case. Pure logic over a list
// of voices.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::cli {

struct VoiceInfo {
  std::string name;      // the display name, trimmed
  std::string language;  // its language tag, e.g. "en-us"
  std::string engine;    // "Flite", "eSpeak NG"
};

struct VoiceMatch {
  std::optional<size_t> voice;  // the voice meant, when the name means one
  // Otherwise: the voices the name fits (several), or those it comes near
  // (none fits), in list order.
  std::vector<size_t> candidates;
  bool ambiguous = false;
};

// Tried in turn: the full name; a language tag, equal to the voice's or
// its start up to a "-" (the default voice when it speaks it, else the
// voice the program prefers, else the first); a run of whole words of the
// name (words are letters and digits). defaultVoice: the voice used when
// none is asked for.
VoiceMatch MatchVoice(std::string_view query, const std::vector<VoiceInfo>& voices,
                      std::optional<size_t> defaultVoice);

// The one-line reason why a query means no single voice, with the candidates.
std::string VoiceMatchError(std::string_view query, const VoiceMatch& match, const std::vector<VoiceInfo>& voices);

// Whether a voice speaks the language of a tag: its own tag, or one that
// begins with the tag and a "-" ("en" takes in "en-us" and "en-gb").
bool SpeaksLanguage(const VoiceInfo& voice, std::string_view tag);

}  // namespace tovrin::cli
