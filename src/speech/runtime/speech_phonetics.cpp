// GetUsEnglishIpa: the runtime's eSpeak NG when its thread is free, else
// the espeak-ng program.
#include "tovrin/speech_phonetics.h"

#include <algorithm>

#include "core/text_codec.h"
#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/espeak_program.h"
#include "speech/runtime/result_codes.h"

namespace tovrin::speech {
namespace {

// The engine thread takes a job within microseconds when it is idle and
// between the pieces of a file rendering; past this it is speaking.
constexpr std::chrono::milliseconds kEngineWait{25};
// The program answers in about 10 ms; this only bounds a hung one.
constexpr std::chrono::milliseconds kProgramTimeout{3000};

bool IsUsableText(std::u16string_view text) {
  if (text.empty() || text.size() > kMaxIpaTextLength) return false;
  return std::none_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

HRESULT GetUsEnglishIpa(std::u16string_view text, std::u16string* ipa) {
  if (!ipa) return E_POINTER;
  if (!IsUsableText(text)) return E_INVALIDARG;
  const std::string utf8 = Utf16ToUtf8(text);
  std::string error;
  std::optional<std::string> found;
  if (detail::EspeakEngine* engine = detail::EspeakEngine::Get(&error))
    found = engine->UsEnglishIpa(utf8, kEngineWait);
  if (!found) found = detail::EspeakProgramIpa(utf8, kProgramTimeout, &error);
  if (!found) return detail::Fail(SPERR_ENGINE_FAILED, "no IPA for the text: " + error);
  *ipa = Utf8ToUtf16(Trimmed(*found));
  return S_OK;
}

}  // namespace tovrin::speech
