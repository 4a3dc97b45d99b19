#pragma once
// The voice choice before the first speech of a run: the stored voice, or the
// best installed one by a fixed preference, which is then stored.

#include <string>
#include <vector>

namespace tovrin {

class CText2Speech;

// Applies the stored volume and rate, selects the stored or preferred voice
// and, once a voice was selected by name, stores it and sets voiceChosen.
// Returns at once while voiceChosen is set.
void ChooseVoiceAtStart(CText2Speech& speech, bool& voiceChosen, const std::string& settingsPath);

// The name ChooseVoiceAtStart selects: the stored one, or when none is
// stored the preferred installed voice; empty when there is neither.
std::string VoiceNameToChoose(CText2Speech& speech, const std::string& settingsPath);

std::string PickPreferredVoice(const std::vector<std::string>& candidates);
std::string FindVoiceContaining(const std::vector<std::string>& candidates, const std::string& needle);

}  // namespace tovrin
