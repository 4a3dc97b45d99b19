#pragma once
// Case folding of the ASCII letters A to Z only: the bytes of multi-byte
// UTF-8 characters and every other UTF-16 unit stay as they are.

#include <string>
#include <string_view>

namespace tovrin {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

std::string AsciiLowerCopy(std::string_view text);

// Whole texts, equal but for the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace tovrin
