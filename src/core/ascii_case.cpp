/*
 * Folds and compares text one code unit at a time through AsciiLower, so the locale plays no part
 * and a lowered copy keeps the length and offsets of its source.
 */
#include "core/ascii_case.h"

#include <algorithm>

namespace tovrin {
namespace {

template <typename Char>
bool EqualFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  // With both end iterators given, std::equal also compares lengths, so a prefix does not equal
  // the longer text.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](Char x, Char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string AsciiLowerCopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) { return EqualFolded(a, b); }
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) { return EqualFolded(a, b); }

}  // namespace tovrin
