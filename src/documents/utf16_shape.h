#pragma once
// Recognises UTF-16 that has no byte-order mark by its shape. Text mostly
// in ASCII has a zero in the high byte of nearly every unit and hardly ever
// in the low one. Text mostly in CJK, kana or Hangul has few zeros either
// way: there nearly every unit, read one way round, is such a character,
// ASCII or white space, read the other way round far fewer are, and few
// units are two ASCII characters (which ASCII text misread as UTF-16 would
// be). Either way the bytes must read as text: no NUL units, hardly any
// control codes, surrogates only in pairs.

#include <string_view>

namespace tovrin {

// "UTF-16LE" or "UTF-16BE", or null when the bytes do not have that shape.
const char* Utf16ByZeroBytes(std::string_view bytes);
const char* Utf16ByCharacters(std::string_view bytes);

}  // namespace tovrin
