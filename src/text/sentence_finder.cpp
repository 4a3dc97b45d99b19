#include "text/sentence_finder.h"

#include <algorithm>

#include "text/spoken_text.h"

namespace tovrin {

bool IsSentenceDelimiter(char16_t c) {
  switch (c) {
    case u',': case u'.': case u'!': case u'?': case u';':
    case u'\uFF0C': case u'\u3002': case u'\uFF01': case u'\uFF1F': case u'\uFF1B':
      return true;
    default:
      return false;
  }
}

bool EndsSentence(char16_t c) { return IsSentenceDelimiter(c) || IsLineBreak(c); }

namespace {

// Where the sentence holding p begins (the scan runs backwards from p - 1).
int SentenceBegin(int p, std::u16string_view text) {
  int n = p - 1;
  while (n >= 0 && !EndsSentence(text[n])) --n;
  if (n != p - 1) ++n;
  return std::max(n, 0);
}

// The delimiter or break ending the sentence at or after p, or the text's length.
int SentenceStop(int p, std::u16string_view text) {
  const int length = static_cast<int>(text.size());
  int i = p;
  while (i < length && !EndsSentence(text[i])) ++i;
  return i;
}

}  // namespace

FoundSentence FindSentence(int p, std::u16string_view text) {
  const int length = static_cast<int>(text.size());
  p = std::clamp(p, 0, length);
  FoundSentence sentence;
  sentence.start = SentenceBegin(p, text);
  sentence.last = std::min(SentenceStop(p, text), length - 1);
  const int count = std::max(sentence.last - sentence.start + 1, 0);
  sentence.text = std::u16string(text.substr(sentence.start, count));
  return sentence;
}

}  // namespace tovrin
