#pragma once
// The checks of the speaking-path fuzzer and of its plain loop: a text goes
// through both engines' text preparation, piece cutting and word mapping,
// and (short) through their synthesis. Each check returns what went wrong,
// or nothing when all held.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::speech::fuzz {

// Text preparation, pieces, sentences, reader words and the repair of
// made-up engine events: every function moves forward, stays in the text
// and maps back one to one.
std::optional<std::string> CheckTextRules(std::u16string_view text);

// The text spoken (its first kSpokenUnits units) by eSpeak NG and by Flite
// into nothing: synthesis ends, and every event lies in the text, in order.
constexpr size_t kSpokenUnits = 400;
std::optional<std::string> CheckSynthesis(std::u16string_view text);

// The text as a C++ string literal, for a regression case.
std::string Escaped(std::u16string_view text);

}  // namespace tovrin::speech::fuzz
