/*
 * Sorts code points into the classes by which text is cut into words, sentences and pieces, and
 * reads them out of UTF-16. NextCodePoint supplies the values the tests take, so a surrogate pair
 * is judged as one character. Letters and digits beyond ASCII are looked up in the C library's
 * locale tables, while the other classes are fixed lists and ranges.
 */
#include "speech/runtime/text_chars.h"

#include <locale.h>
#include <wctype.h>

namespace tovrin::speech::detail {
namespace {

// The C.UTF-8 locale classifies all of Unicode and does not depend on the
// user's locale settings.
locale_t Utf8Classes() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return loc;
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool IsWordChar(char32_t c) {
  // Setting bit 0x20 folds capitals onto small letters: 'Q' (0x51) becomes 'q' (0x71).
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  const locale_t loc = Utf8Classes();
  // Without that locale only ASCII letters and digits count as word characters.
  if (loc == locale_t{}) return false;
  return iswalnum_l(static_cast<wint_t>(c), loc) != 0;
}

bool IsCombiningMark(char32_t c) {
  return InRange(c, 0x0300, 0x036F) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
         InRange(c, 0x20D0, 0x20FF) || InRange(c, 0xFE20, 0xFE2F);
}

bool IsIdeograph(char32_t c) {
  return InRange(c, 0x3040, 0x30FF) ||   // hiragana, katakana
         InRange(c, 0x3400, 0x4DBF) ||   // CJK extension A
         InRange(c, 0x4E00, 0x9FFF) ||   // CJK unified ideographs
         InRange(c, 0xF900, 0xFAFF) ||   // CJK compatibility ideographs
         InRange(c, 0x20000, 0x3FFFF);   // CJK extensions B and later
}

bool IsApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

bool IsNumberPunctuation(char32_t c) { return c == U'.' || c == U','; }

bool IsLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || IsLineBreak(c) || c == 0xA0 || c == 0x1680 || InRange(c, 0x2000, 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// The caller must ensure i < text.size(), as the first unit is read unchecked.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  const char16_t u = text[i++];
  if (IsHighSurrogate(u) && i < text.size() && IsLowSurrogate(text[i])) {
    const char16_t low = text[i++];
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
  }
  return u;
}

}  // namespace tovrin::speech::detail
