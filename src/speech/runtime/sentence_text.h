#pragma once
// Where sentences and pieces of a text begin and end, for the renderer and
// the engines. Each function moves forward on every input: a caller that
// walks the text by them always reaches its end. White space and line
// breaks are the ones of text_chars.h. Pure logic. Private to the runtime.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovrin::speech::detail {

// Whether the text before pos ends a sentence (or pos is the start).
bool EndsSentenceBefore(std::u16string_view text, size_t pos);
// The length of the sentence that begins at pos: through its closing
// punctuation (. ! ? and closing quotes or brackets), or to a blank line or
// the end of the text. White space at pos belongs to the sentence, so the
// length is 0 only at the end of the text.
uint32_t SentenceLengthAt(std::u16string_view text, uint32_t pos);
// Where the piece that starts at start ends: after the first sentence end
// (and its white space) past minLength, else at white space, else the end.
// Past start whenever start is before the end, never inside a surrogate pair.
size_t PieceEnd(std::u16string_view text, size_t start, size_t minLength);

// The end of the code point at i (i itself at the end of the text).
size_t CodePointEnd(std::u16string_view text, size_t i);

}  // namespace tovrin::speech::detail
