#include "text/word_at_caret.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "core/text_codec.h"
#include "text/spoken_text.h"

namespace tovrin {
namespace {

// iswalpha as a UTF-8 locale answers it, whatever locale the program runs
// in: under "C" it would know only ASCII letters and cut "café" short.
bool IsLetter(char16_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  const wint_t wc = static_cast<wint_t>(c);
  return (utf8 ? iswalpha_l(wc, utf8) : std::iswalpha(wc)) != 0;
}

// The first character (one code point) of UTF-16 text.
std::u16string_view FirstCharacter(std::u16string_view text) {
  const bool pair = text.size() > 1 && text[0] >= 0xD800 && text[0] < 0xDC00 && text[1] >= 0xDC00 &&
                    text[1] < 0xE000;
  return text.substr(0, pair ? 2 : 1);
}

}  // namespace

std::u16string ExtractWord(std::u16string_view text, int p) {
  const int length = static_cast<int>(text.size());
  int n = p - 1;
  while (n >= 0 && n < length && IsLetter(text[n])) --n;
  if (n != p - 1) ++n;
  int i = p;
  while (i >= 0 && i < length && IsLetter(text[i])) ++i;
  if (i != p) --i;
  const int first = std::max(n, 0);
  const int last = std::min(i, length - 1);
  if (last < first) return {};
  return std::u16string(text.substr(size_t(first), size_t(last - first + 1)));
}

std::u16string WordAtCaret(std::u16string_view text, int p) {
  const std::u16string word = ExtractWord(text, p);
  const TextRange range = TrimmedRange(word, 0, static_cast<int>(word.size()));
  return word.substr(size_t(range.start), size_t(range.end - range.start));
}

std::optional<std::string> RecordingName(std::u16string_view word) {
  if (word.empty() || word == u"." || word == u"..") return std::nullopt;
  if (std::find_if(word.begin(), word.end(), [](char16_t c) { return c == u'/' || c == 0; }) != word.end())
    return std::nullopt;
  return "voice/" + Utf16ToUtf8(FirstCharacter(word)) + "/" + Utf16ToUtf8(word) + ".mp3";
}

}  // namespace tovrin
