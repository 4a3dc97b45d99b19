/*
 * Lists the installed voices and sets the session's voice from the stored choice and the command
 * line. Listing and -v both work on a catalog built afresh from the runtime's voice tokens, in
 * which one index means the same voice in both vectors and in defaultVoice. The trimmed names
 * serve for matching and for the table, while the untrimmed ones go back to the engine.
 */
#include "cli/say_voices.h"

#include <cerrno>

#include "cli/standard_output.h"
#include "cli/voice_table.h"
#include "core/ascii_case.h"
#include "core/program_folder.h"
#include "core/text_codec.h"
#include "settings/settings_file.h"
#include "speech/voice_choice.h"

namespace tovrin::cli {

namespace {

using namespace speech;

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // Blank text has to return here, as substr throws when it is given npos as its start.
  if (first == std::string::npos) return {};
  // For "  Ann \t" first is 2 and the last character kept is at 4, so the length is 3.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string TokenValue(const SpObjectToken& token, std::u16string_view name) {
  std::u16string value;
  // A value the token lacks becomes an empty string, so the voice is still listed.
  return Succeeded(token.GetStringValue(name, &value)) ? Utf16ToUtf8(value) : std::string();
}

std::vector<SpObjectToken> VoiceTokens() {
  SpObjectTokenCategory category;
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  uint32_t count = 0;
  if (Failed(category.SetId(SPCAT_VOICES, false)) || Failed(category.EnumTokens(nullptr, nullptr, &tokens)) ||
      Failed(tokens->GetCount(&count)))
    return {};
  std::vector<SpObjectToken> all(count);
  uint32_t fetched = 0;
  tokens->Next(count, all.data(), &fetched);
  // Drops the tokens that were counted but not delivered, which would otherwise stay in the list
  // empty.
  all.resize(fetched);
  return all;
}

std::optional<size_t> RuntimeDefault(const std::vector<SpObjectToken>& tokens) {
  SpObjectTokenCategory category;
  std::u16string defaultId, id;
  if (Failed(category.SetId(SPCAT_VOICES, false)) || Failed(category.GetDefaultTokenId(&defaultId))) return {};
  // The index found here also fits the catalog, which holds one voice per token in the same order.
  for (size_t i = 0; i < tokens.size(); ++i)
    if (Succeeded(tokens[i].GetId(&id)) && id == defaultId) return i;
  return {};
}

std::optional<size_t> Named(const VoiceCatalog& catalog, const std::string& name) {
  // Compares the untrimmed names; among voices of the same name the first one wins.
  for (size_t i = 0; i < catalog.voices.size(); ++i)
    if (EqualsIgnoringAsciiCase(Utf16ToUtf8(catalog.displayNames[i]), name)) return i;
  return {};
}

}  // namespace

VoiceCatalog ReadVoiceCatalog(const std::string& settingsPath, CText2Speech& speech) {
  VoiceCatalog catalog;
  const std::vector<SpObjectToken> tokens = VoiceTokens();
  for (const SpObjectToken& token : tokens) {
    std::u16string name;
    ReadTokenDescription(token, UserDefaultUILanguage(), &name);
    // Added even when no description could be read, since skipping a token would shift the later
    // indexes.
    catalog.displayNames.push_back(name);
    catalog.voices.push_back({Trimmed(Utf16ToUtf8(name)), TokenValue(token, u"Language"), TokenValue(token, u"Vendor")});
  }
  // Named searches the catalog, so this has to follow the loop that fills it. A name that matches
  // no installed voice leaves the runtime's default to be tried next.
  catalog.defaultVoice = Named(catalog, VoiceNameToChoose(speech, settingsPath));
  if (!catalog.defaultVoice) catalog.defaultVoice = RuntimeDefault(tokens);
  return catalog;
}

int ListVoices(CText2Speech& speech, const SayOptions& options, std::FILE* out, std::FILE* err) {
  const VoiceCatalog catalog = ReadVoiceCatalog(WritableFilePath("Tovrin.ini"), speech);
  std::vector<size_t> listed;
  for (size_t i = 0; i < catalog.voices.size(); ++i)
    if (!options.voiceLanguage || SpeaksLanguage(catalog.voices[i], *options.voiceLanguage)) listed.push_back(i);
  // An empty list is an error only when a language was asked for; otherwise the table is printed
  // without voices.
  if (listed.empty() && options.voiceLanguage) {
    std::fprintf(err, "tovrin-say: no voice speaks \"%s\" (see --list-voices)\n", options.voiceLanguage->c_str());
    return kExitBadVoice;
  }
  errno = 0;
  std::fputs(VoiceTable(catalog.voices, listed, catalog.defaultVoice).c_str(), out);
  return CheckStandardOutput(kExitOk, out, err);
}

int ApplyVoiceOptions(CText2Speech& speech, const SayOptions& options, std::FILE* err) {
  bool voiceChosen = false;
  const std::string settings = WritableFilePath("Tovrin.ini");
  // A problem with the settings file is only reported, and the voice is still chosen.
  if (const std::string problem = SettingsFileProblem(settings); !problem.empty())
    std::fprintf(err, "tovrin-say: %s\n", problem.c_str());
  ChooseVoiceAtStart(speech, voiceChosen, settings);
  if (options.voice) {
    const VoiceCatalog catalog = ReadVoiceCatalog(settings, speech);
    const VoiceMatch match = MatchVoice(*options.voice, catalog.voices, catalog.defaultVoice);
    if (!match.voice) {
      std::fprintf(err, "tovrin-say: %s\n", VoiceMatchError(*options.voice, match, catalog.voices).c_str());
      return kExitBadVoice;
    }
    // The match was made on trimmed names, but the engine is given the name exactly as it supplied
    // it.
    if (Failed(speech.SetVoiceByName(catalog.displayNames[*match.voice]))) {
      std::fprintf(err, "tovrin-say: %s\n", speech.lastError.c_str());
      return kExitBadVoice;
    }
  }
  // Reached only once the voice is settled: a bad -v returns before rate or volume is touched.
  if (options.rate) speech.voice->SetRate(*options.rate);
  if (options.volume) speech.voice->SetVolume(static_cast<uint16_t>(*options.volume));
  return kExitOk;
}

}  // namespace tovrin::cli
