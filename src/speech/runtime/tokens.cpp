// Voice and audio-output tokens: Flite's voices, eSpeak NG's voice list and PulseAudio's default sink.
#include "speech/runtime/tokens.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/text_codec.h"
#include "speech/runtime/audio_out.h"
#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/flite_engine.h"
#include "speech/runtime/pulse_output.h"

namespace tovrin::speech {
namespace detail {
namespace {

const std::u16string kDefaultLanguage = u"en-us";

std::u16string GenderName(int gender) {
  return gender == 1 ? u"Male" : gender == 2 ? u"Female" : u"";
}

// eSpeak's own names may carry blanks ("Cherokee "): a display name does
// not, or it could not be typed or stored and read back as itself.
std::string Trimmed(const std::string& s) {
  // A string of nothing but blanks has no first character to keep and becomes empty.
  const size_t first = s.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Backslashes separate the parts of a token id, so a voice identifier must not bring its own:
// "gmw/en" becomes "gmw_en".
std::string IdPart(std::string s) {
  std::replace(s.begin(), s.end(), '/', '_');
  std::replace(s.begin(), s.end(), '\\', '_');
  return s;
}

// The display name comes from the caller, which has made it distinct from those of the other
// eSpeak voices.
SpObjectToken VoiceToken(const EngineVoice& v, const std::u16string& displayName) {
  auto d = std::make_shared<SpObjectToken::Data>();
  d->category = std::u16string(SPCAT_VOICES);
  d->id = d->category + u"\\Tokens\\eSpeakNG_" + Utf8ToUtf16(IdPart(v.identifier));
  d->values[u""] = displayName;
  d->values[u"Language"] = Utf8ToUtf16(v.language);
  d->values[u"Gender"] = GenderName(v.gender);
  d->values[u"Vendor"] = u"eSpeak NG";
  d->engine = EspeakEngine::Get(nullptr);
  // The engine's name is kept untrimmed, because it is the engine's own key and not for display.
  d->engineVoice = v.name;
  return SpObjectToken(std::move(d));
}

SpObjectToken FliteToken(const FliteVoice& v) {
  auto d = std::make_shared<SpObjectToken::Data>();
  d->category = std::u16string(SPCAT_VOICES);
  d->id = d->category + u"\\Tokens\\Flite_" + Utf8ToUtf16(v.name);
  d->values[u""] = u"Flite English (America) " + Utf8ToUtf16(v.name);
  d->values[u"Language"] = kDefaultLanguage;
  d->values[u"Gender"] = GenderName(v.gender);
  d->values[u"Vendor"] = u"Flite";
  d->engine = FliteEngine::Get();
  d->engineVoice = v.name;
  return SpObjectToken(std::move(d));
}

// Either engine may be missing: its voices are then left out and the other's still listed.
std::vector<SpObjectToken> MakeVoiceTokens() {
  std::vector<SpObjectToken> tokens;
  if (FliteEngine* flite = FliteEngine::Get()) {
    for (const FliteVoice& v : flite->Voices()) tokens.push_back(FliteToken(v));
  }
  std::string error;
  EspeakEngine* engine = EspeakEngine::Get(&error);
  if (!engine) return tokens;
  std::vector<EngineVoice> voices = engine->Voices();
  // By name, then file: the same order on every run, whatever the library's.
  std::sort(voices.begin(), voices.end(), [](const EngineVoice& a, const EngineVoice& b) {
    return std::tie(a.name, a.identifier) < std::tie(b.name, b.identifier);
  });
  std::set<std::u16string> names;
  for (const EngineVoice& v : voices) {
    std::u16string name = u"eSpeak NG " + Utf8ToUtf16(Trimmed(v.name));
    // The first voice of a name keeps it plain and later ones add their identifier. Two voices "X"
    // from a/x and b/x become "eSpeak NG X" and "eSpeak NG X [b/x]"; the sort above decides which
    // is first, so the names stay the same between runs.
    if (!names.insert(name).second) name += u" [" + Utf8ToUtf16(v.identifier) + u"]";
    // Enters the lengthened name too, so a later voice cannot take it; for a name that was already
    // new this does nothing.
    names.insert(name);
    tokens.push_back(VoiceToken(v, name));
  }
  return tokens;
}

}  // namespace

const std::vector<SpObjectToken>& VoiceTokens() {
  // Built on the first call and kept until the program ends, so the reference stays valid, and
  // voices installed meanwhile do not appear.
  static const std::vector<SpObjectToken> tokens = MakeVoiceTokens();
  return tokens;
}

std::shared_ptr<const SpObjectToken::Data> DefaultVoiceData() {
  const auto& tokens = VoiceTokens();
  // The engine must be compared as well as the language, since Flite's tokens are also en-us and
  // stand first in the list. The at() call relies on both token builders setting "Language"; it
  // would throw for a token without it.
  for (const SpObjectToken& t : tokens)
    if (t.data()->engine == EspeakEngine::Get(nullptr) && t.data()->values.at(u"Language") == kDefaultLanguage)
      return t.data();
  return tokens.empty() ? nullptr : tokens.front().data();
}

// Asks the server on every call, unlike the voice list, so the result follows a server that starts
// or stops while the program runs.
std::vector<SpObjectToken> AudioOutputTokens() {
  std::string sink, error;
  if (!PulseOutput::ServerAvailable(&sink, &error)) return {};
  auto d = std::make_shared<SpObjectToken::Data>();
  d->category = std::u16string(SPCAT_AUDIOOUT);
  d->id = d->category + u"\\TokenEnums\\PulseAudio\\Default";
  // Only the display name gets the substitute text; sinkName below stays empty when the server
  // named no sink.
  d->values[u""] = u"PulseAudio: " + Utf8ToUtf16(sink.empty() ? "default sink" : sink);
  d->sinkName = sink;
  return {SpObjectToken(std::move(d))};
}

}  // namespace detail

namespace {

// Ids are compared exactly, upper and lower case being different.
bool SameId(std::u16string_view a, std::u16string_view b) { return a == b; }

std::vector<SpObjectToken> TokensOf(std::u16string_view category) {
  if (SameId(category, SPCAT_VOICES)) return detail::VoiceTokens();
  if (SameId(category, SPCAT_AUDIOOUT)) return detail::AudioOutputTokens();
  // An unknown category gives an empty list, which SetId then reports as not found.
  return {};
}

}  // namespace

// Looks the id up among the tokens that exist now, and on failure leaves the token as it was. The
// last parameter is ignored.
HRESULT SpObjectToken::SetId(std::u16string_view categoryId, std::u16string_view tokenId, bool) {
  std::u16string_view category = categoryId;
  if (category.empty()) {
    // A full id names its category: everything before "\Tokens" or "\TokenEnums".
    if (tokenId.starts_with(SPCAT_VOICES)) category = SPCAT_VOICES;
    else if (tokenId.starts_with(SPCAT_AUDIOOUT)) category = SPCAT_AUDIOOUT;
  }
  for (const SpObjectToken& t : TokensOf(category)) {
    if (t.data()->id == tokenId) {
      // The data is shared with the listed token, so it outlives the temporary list being
      // searched.
      data_ = t.data();
      return S_OK;
    }
  }
  return SPERR_NOT_FOUND;
}

HRESULT SpObjectToken::GetId(std::u16string* id) const {
  if (!id) return E_POINTER;
  // data_ is null until the token is built with data or SetId succeeds.
  if (!data_) return SPERR_UNINITIALIZED;
  *id = data_->id;
  return S_OK;
}

HRESULT SpObjectToken::GetStringValue(std::u16string_view valueName, std::u16string* value) const {
  if (!value) return E_POINTER;
  if (!data_) return SPERR_UNINITIALIZED;
  // An empty value name finds the display name, which is stored under the empty key.
  auto it = data_->values.find(std::u16string(valueName));
  if (it == data_->values.end()) return SPERR_NOT_FOUND;
  *value = it->second;
  return S_OK;
}

HRESULT SpObjectToken::CreateInstance(std::shared_ptr<ISpAudio>* audio) const {
  if (!audio) return E_POINTER;
  if (!data_) return SPERR_UNINITIALIZED;
  // Only an audio output can be made into an audio object; a voice token is refused here.
  if (data_->category != SPCAT_AUDIOOUT) return E_INVALIDARG;
  *audio = std::make_shared<detail::PulseAudioOut>();
  return S_OK;
}

HRESULT IEnumSpObjectTokens::GetCount(uint32_t* count) const {
  if (!count) return E_POINTER;
  *count = uint32_t(tokens_.size());
  return S_OK;
}

// Hands out the next tokens and moves the position on. With 3 left and count 5 it stores 3, sets
// fetched to 3 and returns S_FALSE; a further call stores none.
HRESULT IEnumSpObjectTokens::Next(uint32_t count, SpObjectToken* tokens, uint32_t* fetched) {
  if (count > 0 && !tokens) return E_POINTER;
  // Without fetched a caller asking for several could not tell how many entries were filled; for a
  // single one the result code says it.
  if (count > 1 && !fetched) return E_POINTER;
  uint32_t n = 0;
  for (; n < count && next_ < tokens_.size(); ++n) tokens[n] = tokens_[next_++];
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT IEnumSpObjectTokens::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT SpObjectTokenCategory::SetId(std::u16string_view categoryId, bool) {
  // Only the two known categories are accepted, and a refused id leaves the earlier one in place.
  if (categoryId != SPCAT_VOICES && categoryId != SPCAT_AUDIOOUT) return SPERR_NOT_FOUND;
  id_ = std::u16string(categoryId);
  return S_OK;
}

// Both filter strings are ignored, so the full category is listed. The enumerator gets its own
// list, starting at the first token.
HRESULT SpObjectTokenCategory::EnumTokens(const char16_t*, const char16_t*,
                                          std::unique_ptr<IEnumSpObjectTokens>* tokens) const {
  if (!tokens) return E_POINTER;
  if (id_.empty()) return SPERR_UNINITIALIZED;
  *tokens = std::make_unique<IEnumSpObjectTokens>(TokensOf(id_));
  return S_OK;
}

HRESULT SpObjectTokenCategory::GetDefaultTokenId(std::u16string* id) const {
  if (!id) return E_POINTER;
  if (id_.empty()) return SPERR_UNINITIALIZED;
  std::vector<SpObjectToken> tokens;
  // The default voice is chosen by language and engine and need not be the first listed; for
  // outputs the first token serves.
  if (id_ == SPCAT_VOICES) {
    auto d = detail::DefaultVoiceData();
    if (!d) return SPERR_NOT_FOUND;
    *id = d->id;
    return S_OK;
  }
  tokens = TokensOf(id_);
  // For audio outputs this means that no PulseAudio server answered.
  if (tokens.empty()) return SPERR_NOT_FOUND;
  *id = tokens.front().data()->id;
  return S_OK;
}

}  // namespace tovrin::speech
