#include "speech/voice_choice.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "settings/settings_store.h"
#include "speech/text2speech.h"

namespace tovrin {

namespace {

// In order of preference, the order in which a speech recogniser understood
// them best: Flite's rms, slt and kal16 voices, then eSpeak NG's American
// English. "kal16" is not found in the 8 kHz "kal" voice's name.
constexpr std::array<std::string_view, 4> kPreferenceNeedles = {
    "flite english (america) rms", "flite english (america) slt", "flite english (america) kal16",
    "espeak ng english (america)"};

// Display names of the installed voices in enumeration order; a voice
// without a display name is left out.
std::vector<std::string> InstalledVoiceNames(CText2Speech& speech) {
  std::vector<std::string> names;
  int count = std::max(speech.GetVoiceCount(), 0);
  for (int i = 0; i < count; ++i) {
    std::u16string description;
    if (speech::Succeeded(speech.GetVoiceDescription(i, &description)))
      names.push_back(Utf16ToUtf8(description));
  }
  return names;
}

void ApplyStoredVolumeAndRate(CText2Speech& speech, const std::string& settingsPath) {
  int volume = GetProfileInt(settingsPath, "voice", "Volume", 100);
  int rate = GetProfileInt(settingsPath, "voice", "Rate", 0);
  if (!speech.voice) return;
  speech.voice->SetVolume(static_cast<uint16_t>(volume));
  speech.voice->SetRate(rate);
}

}  // namespace

std::string FindVoiceContaining(const std::vector<std::string>& candidates,
                                const std::string& needle) {
  const std::string lowerNeedle = AsciiLowerCopy(needle);
  for (const std::string& candidate : candidates)
    if (AsciiLowerCopy(candidate).find(lowerNeedle) != std::string::npos) return candidate;
  return {};
}

std::string PickPreferredVoice(const std::vector<std::string>& candidates) {
  for (std::string_view needle : kPreferenceNeedles) {
    std::string found = FindVoiceContaining(candidates, std::string(needle));
    if (!found.empty()) return found;
  }
  return {};
}

std::string VoiceNameToChoose(CText2Speech& speech, const std::string& settingsPath) {
  std::string name = ReadVoiceName(settingsPath);
  if (name.empty()) name = PickPreferredVoice(InstalledVoiceNames(speech));
  return name;
}

// A stored name is compared whole, however long: one longer than any display
// name simply matches no voice and is kept as it was.
void ChooseVoiceAtStart(CText2Speech& speech, bool& voiceChosen, const std::string& settingsPath) {
  if (voiceChosen) return;
  const std::string name = VoiceNameToChoose(speech, settingsPath);
  ApplyStoredVolumeAndRate(speech, settingsPath);
  if (name.empty()) return;
  if (speech::Failed(speech.SetVoiceByName(Utf8ToUtf16(name)))) return;
  WriteVoiceName(settingsPath, name);
  voiceChosen = true;
}

}  // namespace tovrin
