#pragma once
// One spoken word as a JSON line: {"ms":…,"pos":…,"len":…,"word":"…"}.

#include <cstdint>
#include <string>
#include <string_view>

#include "scoring/word_matching.h"

namespace tovrin::cli {

// A JSON string body for UTF-8 text: quotes, backslashes and control
// characters escaped; everything else passed through.
std::string JsonEscape(std::string_view utf8);

// ms on the audio's clock; pos and len in UTF-16 units of the text spoken;
// the word is taken from that text (clamped to its end).
std::string WordEventJson(uint64_t ms, uint32_t pos, uint32_t len, std::u16string_view text);

// A scored word as a JSON line: {"pos":…,"len":…,"word":"…","result":"heard"};
// pos and len in UTF-16 units of the text scored.
std::string ScoreEventJson(const scoring::WordMark& mark, std::string_view word, std::string_view result);

}  // namespace tovrin::cli
