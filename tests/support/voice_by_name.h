#pragma once
// Finding an installed voice by its display name, for tests and benchmarks
// that speak with one particular voice.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tovrin/speech_runtime.h"

namespace tovrin::test {

// The token of the voice whose display name is exactly name, if one is installed.
inline std::optional<speech::SpObjectToken> VoiceTokenNamed(std::u16string_view name) {
  speech::SpObjectTokenCategory category;
  category.SetId(speech::SPCAT_VOICES, false);
  std::unique_ptr<speech::IEnumSpObjectTokens> tokens;
  category.EnumTokens(nullptr, nullptr, &tokens);
  speech::SpObjectToken t;
  while (tokens->Next(1, &t, nullptr) == speech::S_OK) {
    std::u16string n;
    t.GetStringValue(u"", &n);
    if (n == name) return t;
  }
  return std::nullopt;
}

// False when no such voice is installed or the voice refuses it.
inline bool SelectVoiceNamed(speech::SpVoice& voice, std::u16string_view name) {
  std::optional<speech::SpObjectToken> token = VoiceTokenNamed(name);
  return token && speech::Succeeded(voice.SetVoice(&*token));
}

}  // namespace tovrin::test
