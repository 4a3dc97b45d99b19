#pragma once
// What a token stands for, and the installed voices and outputs as tokens.
// Private to the runtime.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {
class SpeechEngine;
}

namespace tovrin::speech {

struct SpObjectToken::Data {
  std::u16string id;
  std::u16string category;
  std::map<std::u16string, std::u16string> values;  // "" is the display name
  detail::SpeechEngine* engine = nullptr;  // voices: the engine that speaks it
  std::string engineVoice;  // voices: the engine's own voice name
  std::string sinkName;     // audio outputs: the PulseAudio sink
};

namespace detail {

// Flite's built-in voices, then every installed eSpeak NG voice, in a stable
// order (computed once).
const std::vector<SpObjectToken>& VoiceTokens();
// eSpeak NG English (America), else the first voice; null without voices.
std::shared_ptr<const SpObjectToken::Data> DefaultVoiceData();
// The default PulseAudio sink; none when no server answers.
std::vector<SpObjectToken> AudioOutputTokens();

}  // namespace detail
}  // namespace tovrin::speech
