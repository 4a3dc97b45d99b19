// EndsSentenceBefore, SentenceLengthAt and PieceEnd.
#include "speech/runtime/sentence_text.h"

#include <algorithm>

#include "speech/runtime/text_chars.h"

namespace tovrin::speech::detail {
namespace {

bool IsClosing(char16_t c) {
  return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'\u201D' || c == u'\u2019';
}

bool IsSentenceEnd(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

bool IsParagraphBreak(char16_t c) { return c == u'\u2029'; }

// Two line breaks in a row, CR LF counting as one: a blank line.
bool IsBlankLineAt(std::u16string_view text, size_t i) {
  if (i + 1 >= text.size() || !IsLineBreak(text[i])) return false;
  size_t next = i + 1;
  if (text[i] == u'\r' && text[next] == u'\n') ++next;
  return next < text.size() && IsLineBreak(text[next]);
}

}  // namespace

size_t CodePointEnd(std::u16string_view text, size_t i) {
  if (i >= text.size()) return text.size();
  NextCodePoint(text, i);
  return i;
}

size_t PieceEnd(std::u16string_view text, size_t start, size_t minLength) {
  const size_t size = text.size();
  if (start >= size || size - start <= minLength) return size;
  // The first sentence end past minLength; failing that within another
  // minLength, the first white space.
  size_t cut = std::u16string_view::npos;
  for (size_t i = std::max(start + minLength, start + 1); i < size; ++i) {
    if (!IsBlank(text[i])) continue;
    if (cut == std::u16string_view::npos) cut = i;
    if (IsSentenceEnd(text[i - 1]) || IsLineBreak(text[i])) {
      cut = i;
      break;
    }
    if (i >= start + 2 * minLength) break;
  }
  if (cut == std::u16string_view::npos) return size;
  while (cut < size && IsBlank(text[cut])) ++cut;
  return cut;
}

bool EndsSentenceBefore(std::u16string_view text, size_t pos) {
  size_t i = std::min(pos, text.size());
  int lineBreaks = 0;
  for (; i > 0 && IsBlank(text[i - 1]); --i) {
    if (IsParagraphBreak(text[i - 1])) return true;
    // CR LF is one line break.
    if (IsLineBreak(text[i - 1]) && !(text[i - 1] == u'\r' && i < text.size() && text[i] == u'\n')) ++lineBreaks;
  }
  if (i == 0 || lineBreaks >= 2) return true;  // the start, or a blank line
  while (i > 0 && IsClosing(text[i - 1])) --i;
  if (i == 0) return false;
  const char16_t c = text[i - 1];
  return IsSentenceEnd(c) || c == u'\u3002' || c == u'\uFF01' || c == u'\uFF1F';
}

uint32_t SentenceLengthAt(std::u16string_view text, uint32_t pos) {
  const size_t from = std::min<size_t>(pos, text.size());
  size_t i = from;
  while (i < text.size() && IsBlank(text[i])) ++i;  // the white space it opens with is its own
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsSentenceEnd(c)) {
      size_t j = i + 1;
      while (j < text.size() && (IsClosing(text[j]) || text[j] == c)) ++j;
      if (j == text.size() || IsBlank(text[j])) return uint32_t(j - from);
    } else if (IsParagraphBreak(c) || IsBlankLineAt(text, i)) {
      return uint32_t(i - from);
    }
  }
  return uint32_t(text.size() - from);
}

}  // namespace tovrin::speech::detail
