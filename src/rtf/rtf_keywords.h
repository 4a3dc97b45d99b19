#pragma once
// Tables of RTF control words the reader treats alike: the characters some
// words stand for, and the destinations whose content is not body text.

#include <string_view>

namespace tovrin {

// The character a word such as \emdash or \ldblquote stands for; 0 when the
// word is no such character. U+FFFF: the word stands for nothing visible
// (direction marks, zero-width break hints) and is dropped.
char32_t RtfSpecialCharacter(std::string_view word);
// The character a control symbol such as \~ stands for, the same way.
char32_t RtfSymbolCharacter(char symbol);

inline constexpr char32_t kRtfDropped = 0xFFFF;

// Destinations whose content never reaches the page: tables of the file's
// own (styles, lists, revisions), document information, headers and
// footers, field instructions, index and table-of-contents entries, object
// data and the like.
bool IsSkippedRtfDestination(std::string_view word);

// Destinations that \* marks as optional but whose content is read: the
// Unicode half of \upr and a picture in its modern wrapping.
bool IsReadOptionalRtfDestination(std::string_view word);

}  // namespace tovrin
