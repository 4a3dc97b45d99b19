#pragma once
// A guard for eSpeak NG 1.51: it joins an abbreviation written with dots
// ("A.", "U.S.A.", also "A ." with a blank before the dot) and the word
// right after it into a buffer of 160 bytes without checking its length,
// and the letters alone into one of 80. "A." and 167 letters, "a." 85 times,
// "U.S.A." and 163 letters, "A .word" with a word of 170 letters abort the
// whole process ("stack smashing detected"). Where such a run grows long,
// its dots become blanks, splitting it where eSpeak splits it into words
// anyway; each replaced character stays one character, so positions keep
// mapping one to one. Pure logic. Private to the runtime.

#include <cstddef>
#include <vector>

namespace tovrin::speech::detail {

// The longest run of letters, dots and following word left whole, in UTF-8
// bytes: well below the 160 (and the 80 for the letters) eSpeak overruns.
constexpr size_t kLongestDottedRun = 64;

// Breaks every dotted run of the engine's text (one code point per entry)
// that would reach kLongestDottedRun bytes. With markup, a numeric entity
// for "." counts as a dot, and the runs are looked for both in the text as
// it stands and with its tags passed over.
void BreakLongDottedRuns(std::vector<char32_t>& text, bool isMarkup);

}  // namespace tovrin::speech::detail
