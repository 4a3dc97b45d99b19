#pragma once
// Character classes for finding words the way a reader sees them, and the
// one notion of white space and line breaks that every function cutting the
// text into sentences and pieces shares: two functions that disagree about a
// character can hand each other the same place for ever.

#include <cstdint>
#include <string_view>

namespace tovrin::speech::detail {

// A Unicode letter or digit (any script).
bool IsWordChar(char32_t c);
// A combining mark: belongs to the word it follows.
bool IsCombiningMark(char32_t c);
// A Chinese or Japanese ideograph or kana: each one is a word of its own.
bool IsIdeograph(char32_t c);
// ' and U+2019: inside a word they join its parts ("don't").
bool IsApostrophe(char32_t c);
// . and , between digits: part of the number ("3.5", "1,000").
bool IsNumberPunctuation(char32_t c);

// A line break of any kind: LF, CR, VT, FF, NEL (U+0085), the line and
// paragraph separators (U+2028, U+2029).
bool IsLineBreak(char32_t c);
// White space: a line break, a space or tab, the no-break and other
// Unicode spaces (U+00A0, U+1680, U+2000 ... U+200A, U+202F, U+205F, U+3000).
bool IsBlank(char32_t c);

// Reads one code point at i (a lone surrogate reads as itself) and moves i past it.
char32_t NextCodePoint(std::u16string_view text, size_t& i);

}  // namespace tovrin::speech::detail
