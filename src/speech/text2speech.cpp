/*
 * Creates a speech voice, finds and selects voices by display name, and renders text to a WAV
 * file. Initialize has to succeed before speaking or selecting, as it creates the voice; listing
 * voices works without it. Each listing call makes a fresh enumeration, and display names are read
 * in the language that the locale environment variables give. Methods of the class that return a
 * failure also put a text in lastError, which a later success does not clear, so callers go by the
 * return value.
 */
#include "speech/text2speech.h"

#include <cstdlib>
#include <cstdio>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "speech/audio_file_render.h"
#include "text/whole_sentences.h"

namespace tovrin {

using namespace speech;

namespace {

// Only the viseme event until a notify function is in place; then every
// text-to-speech event. Both carry the runtime's two check bits.
constexpr uint64_t kInitialInterest = 0x0000000240000100ull;
constexpr uint64_t kAllTtsInterest = 0x000000024000FFFEull;

// Lower-case hex without prefix or leading zeros: 0x0409 gives "409". Sixteen bits need at most
// four digits, so the buffer has room to spare.
std::u16string HexLanguageName(uint16_t languageId) {
  char text[8];
  std::snprintf(text, sizeof text, "%x", languageId);
  return Utf8ToUtf16(text);
}

}  // namespace

// "en_GB.UTF-8" matches en_GB and gives 0x809; "en_AU" passes both English regions by and gives
// 0x409 through the bare "en".
uint16_t LanguageIdForLocale(std::string_view locale) {
  struct Entry { std::string_view prefix; uint16_t id; };
  // Longer prefixes first, so a region wins over its bare language.
  static constexpr Entry kTable[] = {
      {"zh_CN", 0x804}, {"zh_TW", 0x404}, {"zh_HK", 0xC04}, {"en_GB", 0x809},
      {"en_US", 0x409}, {"zh", 0x804},    {"en", 0x409},    {"de", 0x407},
      {"fr", 0x40C},    {"ja", 0x411},    {"C", 0x409},     {"POSIX", 0x409},
  };
  for (const Entry& e : kTable) {
    if (!locale.starts_with(e.prefix)) continue;
    // The prefix has to end where a part of the locale name ends: "eng" starts with "en" but
    // leaves "g", so it does not count as English.
    std::string_view rest = locale.substr(e.prefix.size());
    if (rest.empty() || rest[0] == '_' || rest[0] == '.' || rest[0] == '@') return e.id;
  }
  // An unknown language gives 0, which ReadTokenDescription looks up as "0" before its fallback.
  return 0;
}

// The first variable that is set and not empty decides, even when its locale is unknown:
// LC_ALL=es_ES gives 0 without a look at LANG.
uint16_t UserDefaultUILanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageIdForLocale(value);
  }
  return LanguageIdForLocale("C");
}

HRESULT ReadTokenDescription(const SpObjectToken& token, uint16_t languageId,
                             std::u16string* description) {
  description->clear();
  HRESULT hr = token.GetStringValue(HexLanguageName(languageId), description);
  // Only a missing entry leads to the second lookup; other failures go back to the caller
  // unchanged.
  if (hr == SPERR_NOT_FOUND) hr = token.GetStringValue(u"", description);
  return hr;
}

std::string CurrentVoiceName(const CText2Speech& speech) {
  SpObjectToken token;
  std::u16string name;
  if (!speech.voice || Failed(speech.voice->GetVoice(&token)) ||
      Failed(ReadTokenDescription(token, UserDefaultUILanguage(), &name)))
    return {};
  std::string utf8 = Utf16ToUtf8(name);
  const size_t first = utf8.find_first_not_of(" \t");
  // A name of blanks alone has to leave here, as substr would throw on npos.
  if (first == std::string::npos) return {};
  return utf8.substr(first, utf8.find_last_not_of(" \t") - first + 1);
}

CText2Speech::CText2Speech() = default;

CText2Speech::~CText2Speech() {
  // Streams first: the voice may still hold the file stream as its output.
  outputStream = nullptr;
  waveStream = nullptr;
  audioOut = nullptr;
  voice = nullptr;
}

int CText2Speech::Initialize(std::function<void()> notify) {
  if (Failed(SpVoice::Create(&voice))) {
    lastError = "Error creating voice";
    return 0;
  }
  if (Failed(voice->SetInterest(kInitialInterest, kInitialInterest))) {
    lastError = "Error creating interest...seriously";
    return 0;
  }
  voice->SetSentenceStarts(WholeSentenceStarts);
  OpenDefaultAudioOut();
  // Without a callback the interest stays at the viseme event. The test comes before the move
  // below, which empties notify.
  if (!notify) return 1;
  if (Failed(voice->SetNotifyCallback(std::move(notify)))) {
    lastError = "Error setting notification window";
    return 0;
  }
  voice->SetInterest(kAllTtsInterest, kAllTtsInterest);
  return 1;
}

// No sound server leaves audioOut null; that is not a failure of Initialize.
void CText2Speech::OpenDefaultAudioOut() {
  SpObjectTokenCategory category;
  std::u16string id;
  SpObjectToken token;
  HRESULT hr = category.SetId(SPCAT_AUDIOOUT, true);
  // Each step runs only if the one before succeeded, so hr ends up holding the first failure.
  if (Succeeded(hr)) hr = category.GetDefaultTokenId(&id);
  if (Succeeded(hr)) hr = token.SetId(SPCAT_AUDIOOUT, id, false);
  if (Succeeded(hr)) hr = token.CreateInstance(&audioOut);
  if (Failed(hr)) audioOut = nullptr;
}

HRESULT CText2Speech::EnumerateVoices(std::unique_ptr<IEnumSpObjectTokens>* tokens) {
  SpObjectTokenCategory category;
  HRESULT hr = category.SetId(SPCAT_VOICES, false);
  if (Succeeded(hr)) hr = category.EnumTokens(nullptr, nullptr, tokens);
  // Success without an enumerator counts as failure, so callers may dereference tokens after any
  // success.
  if (Succeeded(hr) && !*tokens) hr = E_FAIL;
  if (Failed(hr)) lastError = "Error to enumerate voices";
  return hr;
}

// The enumeration and its count, as the description and the selection need them.
HRESULT CText2Speech::EnumerateVoicesCounted(std::unique_ptr<IEnumSpObjectTokens>* tokens,
                                             uint32_t* count) {
  HRESULT hr = EnumerateVoices(tokens);
  if (Failed(hr)) return hr;
  hr = (*tokens)->GetCount(count);
  if (Failed(hr)) lastError = "Error to voice count";
  return hr;
}

// Returns -1 on failure, which keeps it apart from 0, an empty list.
int CText2Speech::GetVoiceCount() {
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  if (Failed(EnumerateVoices(&tokens))) return -1;
  uint32_t count = 0;
  if (Failed(tokens->GetCount(&count))) {
    lastError = "Error to get voice count";
    return -1;
  }
  return static_cast<int>(count);
}

HRESULT CText2Speech::GetVoiceDescription(int index, std::u16string* description) {
  description->clear();
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  uint32_t count = 0;
  HRESULT hr = EnumerateVoicesCounted(&tokens, &count);
  if (Failed(hr)) return hr;
  if (index < 0 || static_cast<uint32_t>(index) >= count) {
    lastError = "Error to get voice token";  // nothing to fetch there
    return E_INVALIDARG;
  }
  SpObjectToken token;
  // Tokens are fetched one by one into the same object, so index 2 takes three fetches and the
  // last one stays.
  for (int i = 0; i <= index; ++i) {
    uint32_t fetched = 0;
    hr = tokens->Next(1, &token, &fetched);
    if (Failed(hr) || fetched != 1) {
      lastError = "Error to get voice token";
      return Failed(hr) ? hr : E_FAIL;
    }
  }
  hr = ReadTokenDescription(token, UserDefaultUILanguage(), description);
  if (Failed(hr)) lastError = "Error to get voice description";
  return hr;
}

HRESULT CText2Speech::SetVoiceByName(std::u16string_view name) {
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  uint32_t count = 0;
  HRESULT hr = EnumerateVoicesCounted(&tokens, &count);
  if (Failed(hr)) return hr;
  return SelectMatchingVoice(*tokens, count, name);
}

// The first token whose display name equals name (ASCII case ignored) becomes
// the voice; no match leaves the voice as it was and still succeeds.
HRESULT CText2Speech::SelectMatchingVoice(IEnumSpObjectTokens& tokens, uint32_t count,
                                          std::u16string_view name) {
  // Stands as the result when count is 0 and the loop does not run.
  HRESULT hr = S_OK;
  for (uint32_t i = 0; i < count; ++i) {
    SpObjectToken token;
    uint32_t fetched = 0;
    hr = tokens.Next(1, &token, &fetched);
    if (Failed(hr) || fetched != 1) {
      lastError = "Error to voice token";
      return Failed(hr) ? hr : E_FAIL;
    }
    std::u16string description;
    if (Failed(ReadTokenDescription(token, UserDefaultUILanguage(), &description))) {
      // A voice whose description cannot be read is passed over and the search goes on; the
      // message stays even if a later voice matches.
      lastError = "Error to get voice description";
      hr = S_OK;
      continue;
    }
    if (!EqualsIgnoringAsciiCase(description, name)) continue;
    // A missing voice shows up only here, once a name has matched.
    hr = voice ? voice->SetVoice(&token) : SPERR_UNINITIALIZED;
    if (Failed(hr)) lastError = "Error to set voice";
    return hr;
  }
  return hr;
}

bool CText2Speech::SpeakToWaveFile(const std::string& text, const std::string& path) {
  if (!voice) {
    lastError = "Error creating voice";
    return false;
  }
  // The checks that return early come before the voice's output is touched, so they have nothing
  // to restore.
  if (path.size() > kMaxWavePathBytes) {
    lastError = "Error wave file path too long";
    return false;
  }
  WAVEFORMATEX format = CdQualityStereoFormat();
  if (audioOut && Succeeded(audioOut->SetFormat(SPDFID_WaveFormatEx, format)))
    voice->SetOutput(audioOut, false);
  // Remembers the output after audioOut may have been set, so that is what the end of the call
  // puts back.
  outputStream = nullptr;
  voice->GetOutputStream(&outputStream);  // null: the default output
  CAudioFileRender render(*voice, CAudioFileRender::kKeepNothing);  // no subtitles here
  render.SetLexicon(lexicon);
  bool ok = render.Start(Utf8ToUtf16(text), path, AudioFileType::Wav);
  if (!ok) lastError = "Error creating wave file: " + render.error();
  if (ok && !render.Finish()) {
    lastError = "Error writing wave file: " + render.error();
    ok = false;
  }
  // Reached after success and failure alike, so a failed render does not leave the voice on the
  // file's output.
  voice->SetOutput(outputStream, false);
  return ok;
}

}  // namespace tovrin
