// FindReaderWords: the words of a text as a reader sees them.
#include "speech/runtime/text_chars.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {
namespace {

constexpr size_t kLongestEntity = 12;  // "&#x10FFFF;" and the longer named ones

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

char32_t PeekCodePoint(std::u16string_view text, size_t i, size_t* after = nullptr) {
  if (i >= text.size()) return 0;
  const char32_t c = NextCodePoint(text, i);
  if (after) *after = i;
  return c;
}

// Past a tag "<...>" at i, or past an entity "&...;"; i itself when neither.
size_t SkipMarkup(std::u16string_view text, size_t i) {
  if (text[i] == u'<') {
    const size_t close = text.find(u'>', i);
    return close == std::u16string_view::npos ? text.size() : close + 1;
  }
  if (text[i] == u'&') {
    for (size_t j = i + 1; j < text.size() && j <= i + kLongestEntity; ++j) {
      const char16_t u = text[j];
      if (u == u';') return j > i + 1 ? j + 1 : i;
      if (!(u == u'#' || (u < 0x80 && IsWordChar(u)))) break;
    }
  }
  return i;
}

// Past an apostrophe written as an entity at i in markup ("It&apos;s").
size_t ApostropheEntityEnd(std::u16string_view text, size_t i) {
  for (std::u16string_view e : {u"&apos;", u"&#39;", u"&#x27;", u"&rsquo;", u"&#8217;", u"&#x2019;"}) {
    if (text.substr(i, e.size()) == e) return i + e.size();
  }
  return i;
}

// Whether the character at i (preceded by prev) joins two parts of one word.
bool JoinsWord(std::u16string_view text, size_t i, char32_t prev, bool isMarkup, size_t* after) {
  if (isMarkup && (*after = ApostropheEntityEnd(text, i)) != i) {
    const char32_t next = PeekCodePoint(text, *after);
    return IsWordChar(next) && !IsIdeograph(next);
  }
  const char32_t c = PeekCodePoint(text, i, after);
  const char32_t next = PeekCodePoint(text, *after);
  if (IsApostrophe(c)) return IsWordChar(prev) && IsWordChar(next) && !IsIdeograph(next);
  if (IsNumberPunctuation(c)) return IsAsciiDigit(prev) && IsAsciiDigit(next);
  return false;
}

// The end of the word that starts at i with the letter or digit first.
size_t WordEnd(std::u16string_view text, size_t i, char32_t first, bool isMarkup) {
  char32_t prev = first;
  while (i < text.size()) {
    size_t after = i;
    const char32_t c = PeekCodePoint(text, i, &after);
    if ((IsWordChar(c) && !IsIdeograph(c)) || IsCombiningMark(c)) {
      if (!IsCombiningMark(c)) prev = c;
      i = after;
    } else if (JoinsWord(text, i, prev, isMarkup, &after)) {
      i = after;  // the joining character; the next round takes the character after it
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

std::vector<TextSpan> FindReaderWords(std::u16string_view text, bool isMarkup) {
  std::vector<TextSpan> words;
  size_t i = 0;
  while (i < text.size()) {
    if (isMarkup) {
      const size_t past = SkipMarkup(text, i);
      if (past != i) {
        i = past;
        continue;
      }
    }
    const size_t start = i;
    const char32_t c = NextCodePoint(text, i);
    if (IsIdeograph(c)) {
      words.push_back({uint32_t(start), uint32_t(i - start)});
    } else if (IsWordChar(c)) {
      i = WordEnd(text, i, c, isMarkup);
      words.push_back({uint32_t(start), uint32_t(i - start)});
    }
  }
  return words;
}

}  // namespace tovrin::speech::detail
