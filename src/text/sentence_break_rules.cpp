// JudgeSentenceBreak: the words on both sides of the break decide.
#include "text/sentence_break_rules.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "text/abbreviations.h"
#include "text/line_breaks.h"
#include "text/spoken_text.h"

namespace tovrin {
namespace {

bool IsCloser(char16_t c) {
  switch (c) {
    case u'"': case u'\'': case u')': case u']': case u'}': case u'\u201D': case u'\u2019':
    case u'\u00BB':
      return true;
    default:
      return false;
  }
}

bool IsOpener(char16_t c) {
  switch (c) {
    case u'"': case u'\'': case u'(': case u'[': case u'{': case u'\u201C': case u'\u2018':
    case u'\u00AB':
      return true;
    default:
      return false;
  }
}

// Punctuation that may trail a word: "Smith," "K." "(1998)".
bool IsTrailing(char16_t c) {
  return IsCloser(c) || c == u',' || c == u';' || c == u':' || c == u'.' || c == u'!' || c == u'?';
}

struct NextWord {
  std::u16string_view word;  // without opening quotes and trailing punctuation
  bool initial = false;      // a single letter with its full stop: "K."
  size_t end = 0;            // where the word and its punctuation end in the text
};

NextWord WordAfter(std::u16string_view text, size_t i) {
  while (i < text.size() && (IsBlankInLine(text[i]) || IsOpener(text[i]))) ++i;
  size_t end = i;
  while (end < text.size() && !IsBlankInLine(text[end]) && !IsLineBreak(text[end])) ++end;
  const std::u16string_view raw = text.substr(i, end - i);
  size_t length = raw.size();
  while (length > 0 && IsTrailing(raw[length - 1])) --length;
  return {raw.substr(0, length), raw.size() == 2 && raw[1] == u'.' && u_isUAlphabetic(raw[0]), end};
}

bool StartsLowerCase(const NextWord& next) { return !next.word.empty() && u_islower(next.word[0]); }
bool StartsWithDigit(const NextWord& next) { return !next.word.empty() && u_isdigit(next.word[0]); }

// Whether the quote that closes at stop was opened after a comma or colon:
// its speaker is named before it (She asked, "Why?").
bool SpeakerNamedBefore(std::u16string_view text, int sentenceStart, int stop) {
  const auto opensQuote = [text](int i) {
    return IsOpener(text[i]) && !(text[i] == u'\'' && i > 0 && u_isalpha(text[i - 1]));  // not "What's"
  };
  int open = stop - 1;
  while (open >= sentenceStart && !opensQuote(open)) --open;
  while (--open >= sentenceStart && IsBlankInLine(text[open])) {}
  return open >= sentenceStart && (text[open] == u',' || text[open] == u':');
}

// After a question or exclamation: "he asked", or "Tom asked" after quoted
// speech whose speaker was not named before it.
bool ReportsQuote(std::u16string_view text, const NextWord& next, bool quoted, bool named) {
  if (StartsLowerCase(next)) return true;
  return quoted && !named && !next.word.empty() && ReportsSpeech(WordAfter(text, next.end).word);
}

// The word that ends at stop, without opening quotes or brackets.
std::u16string_view WordBefore(std::u16string_view text, int sentenceStart, int stop) {
  int start = stop;
  while (start > sentenceStart && !IsBlankInLine(text[start - 1]) && !IsLineBreak(text[start - 1])) --start;
  while (start < stop && IsOpener(text[start])) ++start;
  return text.substr(start, stop - start);
}

// "12." alone: the number of a section or list item, which its title follows.
bool IsItemNumber(std::u16string_view text, int sentenceStart, int stop) {
  int start = sentenceStart;
  while (start < stop && IsBlankInLine(text[start])) ++start;
  if (stop - start < 2 || stop - start > 4) return false;
  for (int i = start; i < stop - 1; ++i)
    if (!u_isdigit(text[i])) return false;
  return true;
}

bool EndsWithEllipsis(std::u16string_view text, int sentenceStart, int stop) {
  if (text[stop - 1] == u'\u2026') return true;
  return stop - sentenceStart >= 3 && text.substr(stop - 3, 3) == u"...";
}

// The word the ellipsis that ends at stop follows: "but" in "but...".
std::u16string_view WordBeforeEllipsis(std::u16string_view text, int sentenceStart, int stop) {
  int end = stop;
  while (end > sentenceStart && (text[end - 1] == u'.' || text[end - 1] == u'\u2026')) --end;
  return WordBefore(text, sentenceStart, end);
}

// "Hmm..." or "Well…": a hesitation that the next words belong to.
bool IsOneWord(std::u16string_view text, int sentenceStart, int stop) {
  int start = sentenceStart;
  while (start < stop && IsBlankInLine(text[start])) ++start;
  for (int i = start; i < stop; ++i)
    if (IsBlankInLine(text[i])) return false;
  return true;
}

BreakVerdict AfterEllipsis(std::u16string_view text, int sentenceStart, int stop, const NextWord& next) {
  const bool goesOn = StartsLowerCase(next) || IsOneWord(text, sentenceStart, stop) ||
                      LeavesSentenceOpen(WordBeforeEllipsis(text, sentenceStart, stop));
  return goesOn ? BreakVerdict::NoBreak : BreakVerdict::Break;
}

BreakVerdict AfterAbbreviation(std::u16string_view word, const NextWord& next) {
  switch (ClassifyAbbreviation(word)) {
    case AbbreviationKind::Title:
    case AbbreviationKind::Latin:
      return BreakVerdict::NoBreak;
    case AbbreviationKind::BeforeNumber:
      return StartsWithDigit(next) ? BreakVerdict::NoBreak : BreakVerdict::Break;
    case AbbreviationKind::NameLike:
      return OpensSentences(next.word) && !next.initial ? BreakVerdict::Break : BreakVerdict::NoBreak;
    case AbbreviationKind::Closing:
      return ContinuesTime(next.word) ? BreakVerdict::NoBreak : BreakVerdict::Break;
    case AbbreviationKind::None:
      break;
  }
  return BreakVerdict::AsFilter;
}

BreakVerdict AfterFullStop(std::u16string_view text, int sentenceStart, int stop, const NextWord& next) {
  if (IsItemNumber(text, sentenceStart, stop)) return BreakVerdict::NoBreak;
  const std::u16string_view word = WordBefore(text, sentenceStart, stop);
  // "an A." or "is B.": a letter, no initial of a name.
  const int wordStart = stop - int(word.size());
  if (word.size() == 2 && NamesALetter(WordBefore(text, sentenceStart, std::max(sentenceStart, wordStart - 1))))
    return BreakVerdict::AsFilter;
  return AfterAbbreviation(word, next);
}

}  // namespace

BreakVerdict JudgeSentenceBreak(std::u16string_view text, int breakPos, int sentenceStart) {
  int end = breakPos;  // past the closing quotes
  for (; end > sentenceStart && (IsBlankInLine(text[end - 1]) || IsLineBreak(text[end - 1])); --end) {
    if (IsLineBreak(text[end - 1])) return BreakVerdict::Break;
  }
  int stop = end;  // past the closing punctuation
  while (stop > sentenceStart && IsCloser(text[stop - 1])) --stop;
  if (stop == sentenceStart) return BreakVerdict::Break;
  const NextWord next = WordAfter(text, size_t(breakPos));
  const char16_t last = text[stop - 1];
  if (last == u'?' || last == u'!') {
    const bool reported = ReportsQuote(text, next, stop < end, SpeakerNamedBefore(text, sentenceStart, stop));
    return reported ? BreakVerdict::NoBreak : BreakVerdict::Break;
  }
  if (EndsWithEllipsis(text, sentenceStart, stop)) return AfterEllipsis(text, sentenceStart, stop, next);
  // A full stop inside quotes or brackets closes what they hold.
  if (last != u'.' || stop < end) return BreakVerdict::Break;
  return AfterFullStop(text, sentenceStart, stop, next);
}

std::vector<int> ExtraSentenceBreaks(std::u16string_view text) {
  std::vector<int> breaks;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\u2026' && text[i] != u'.') continue;
    size_t j = i + 1;
    while (j < text.size() && IsCloser(text[j])) ++j;
    const size_t blanks = j;
    while (j < text.size() && IsBlankInLine(text[j])) ++j;
    if (j == blanks || j == text.size() || IsLineBreak(text[j])) continue;
    if (text[i] == u'\u2026' || u_isdigit(text[j])) breaks.push_back(int(j));
  }
  return breaks;
}

}  // namespace tovrin
