/*
 * Compares words in two stages, first with ASCII case folded and then, on a tie, by exact bytes.
 */
#include "dictionary/stardict_compare.h"

#include <algorithm>

#include "core/ascii_case.h"

namespace tovrin::dictionary {

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned values put UTF-8 bytes above 0x7F after ASCII, where a signed char would put them
    // first.
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A word that is a prefix of the other sorts first.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int StarDictCompare(std::string_view a, std::string_view b) {
  const int folded = CompareFolded(a, b);
  if (folded != 0) return folded;
  const int exact = a.compare(b);  // char_traits<char> compares as unsigned char
  return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

}  // namespace tovrin::dictionary
