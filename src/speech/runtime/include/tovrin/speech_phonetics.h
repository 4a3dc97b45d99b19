#pragma once
// US English pronunciation in IPA, as eSpeak NG's en-us voice gives it:
// the phonetics a learner's word card shows, whichever voice reads (Flite
// has no IPA of its own). No widget code.

#include <string>
#include <string_view>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech {

// The IPA of a word or short phrase (UTF-16, at most kMaxIpaTextLength
// units), e.g. "apples" -> "ˈæpəlz", with eSpeak NG's stress marks; clauses
// are separated by a space. Safe to call from any thread, also while a
// voice speaks: when the runtime's eSpeak NG thread is busy speaking, the
// answer comes from the espeak-ng program instead of waiting for it.
// E_INVALIDARG for empty, overlong or control-character text;
// SPERR_ENGINE_FAILED when neither eSpeak NG answers (reason in
// ResultMessage); E_POINTER for a null ipa.
HRESULT GetUsEnglishIpa(std::u16string_view text, std::u16string* ipa);

inline constexpr size_t kMaxIpaTextLength = 64;

}  // namespace tovrin::speech
