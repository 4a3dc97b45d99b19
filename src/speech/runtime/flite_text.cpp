// PrepareFliteText and FlitePieceEnd.
#include "speech/runtime/flite_text.h"

#include <algorithm>

#include "speech/runtime/sentence_text.h"
#include "speech/runtime/text_chars.h"

namespace tovrin::speech::detail {
namespace {

// U+00C0 ... U+017F without their accents, one letter each (Æ is A, ß is s);
// × and ÷ become blanks.
constexpr std::string_view kLatin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTs"
    "aaaaaaaceeeeiiiidnooooo ouuuuyty";
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

char AsciiFor(char32_t c) {
  if (c == U'\t' || c == U'\n' || c == U'\r') return char(c);
  if (IsLineBreak(c)) return '\n';
  if (c >= 0x20 && c < 0x7F) return char(c);
  if (c >= 0xC0 && c < 0x100) return kLatin1Letters[c - 0xC0];
  if (c >= 0x100 && c < 0x180) return kLatinExtendedA[c - 0x100];
  switch (c) {
    case 0x2018: case 0x2019: case 0x201B: case 0x2032: case 0x00B4:
      return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: case 0x00AB: case 0x00BB:
      return '"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
      return '-';
    case 0x2026:  // ellipsis
      return '.';
    default:
      return ' ';
  }
}

// Chinese punctuation carries no space after it: Flite gets one, so the
// words around it stay apart and it pauses there.
std::string_view WidePunctuation(char32_t c) {
  switch (c) {
    case 0x3002: case 0xFF0E: return ". ";
    case 0xFF01: return "! ";
    case 0xFF1F: return "? ";
    case 0xFF0C: case 0x3001: return ", ";
    case 0xFF1A: return ": ";
    case 0xFF1B: return "; ";
    default: return {};
  }
}

bool IsWideSentenceEnd(char16_t c) { return c == 0x3002 || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F; }

// An entity's character, or a blank for one Flite need not hear.
char EntityChar(std::u16string_view entity) {
  if (entity == u"&amp;") return '&';
  if (entity == u"&lt;") return '<';
  if (entity == u"&gt;") return '>';
  if (entity == u"&quot;") return '"';
  if (entity == u"&apos;" || entity == u"&#39;" || entity == u"&#x27;" || entity == u"&rsquo;" ||
      entity == u"&#8217;" || entity == u"&#x2019;")
    return '\'';
  return ' ';
}

// The end of a tag or entity at i, or i when there is none.
size_t MarkupEnd(std::u16string_view text, size_t i) {
  if (text[i] == u'<') {
    const size_t close = text.find(u'>', i);
    return close == std::u16string_view::npos ? text.size() : close + 1;
  }
  if (text[i] == u'&') {
    const size_t semi = text.find(u';', i);
    if (semi != std::u16string_view::npos && semi - i <= 12 && semi > i + 1) return semi + 1;
  }
  return i;
}

bool IsClauseBreak(char16_t c) { return c == u',' || c == u';' || c == u':' || c == 0x2014 || c == 0x2013; }

// A piece opens with at most this many words when it must start at once
// (about 30 ms of Flite's work), and is cut after at most this many
// characters otherwise: Flite prepares a whole utterance before its first
// sound, about 2 ms a word, and that must stay well within the half second
// the sound output holds, or the next sentence would come late.
constexpr int kFirstPieceWords = 12;
constexpr int kFirstPieceClauseWords = 4;  // a clause break after this many words ends it sooner
constexpr size_t kLongestPiece = 600;

// The end of the first `words` words from start (with a clause break after
// at least minWords words ending it sooner), or npos when the text between
// start and limit holds fewer.
size_t CutAfterWords(std::u16string_view text, size_t start, size_t limit, int words, int minWords) {
  int count = 0;
  bool inWord = false;
  for (size_t i = start; i < limit; ++i) {
    const bool blank = IsBlank(text[i]);
    if (!blank && !inWord) ++count;
    if (blank && inWord) {
      if (count >= words || (count >= minWords && i > 0 && IsClauseBreak(text[i - 1]))) return i;
    }
    inWord = !blank;
  }
  return std::u16string_view::npos;
}

size_t SkipBlanks(std::u16string_view text, size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

EngineText PrepareFliteText(std::u16string_view text, bool isMarkup) {
  EngineText out;
  out.utf8.reserve(text.size());
  out.codePointToUtf16.reserve(text.size() + 1);
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    if (isMarkup) {
      const size_t end = MarkupEnd(text, i);
      if (end != i) {
        out.codePointToUtf16.push_back(uint32_t(start));
        out.utf8.push_back(text[i] == u'<' ? ' ' : EntityChar(text.substr(i, end - i)));
        i = end;
        continue;
      }
    }
    const char32_t c = NextCodePoint(text, i);
    if (const std::string_view wide = WidePunctuation(c); !wide.empty()) {
      for (char b : wide) {
        out.codePointToUtf16.push_back(uint32_t(start));
        out.utf8.push_back(b);
      }
      continue;
    }
    out.codePointToUtf16.push_back(uint32_t(start));
    out.utf8.push_back(AsciiFor(c));
  }
  out.codePointToUtf16.push_back(uint32_t(text.size()));
  return out;
}

size_t FlitePieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool first) {
  // Markup goes whole: a cut could fall inside an element.
  if (isMarkup) return text.size();
  size_t end = start + SentenceLengthAt(text, uint32_t(start));
  for (size_t i = start; i < end; ++i) {
    if (IsWideSentenceEnd(text[i])) {
      end = i + 1;  // a Chinese full stop ends the sentence, space or not
      break;
    }
  }
  if (first) {
    const size_t cut = CutAfterWords(text, start, end, kFirstPieceWords, kFirstPieceClauseWords);
    if (cut != std::u16string_view::npos) end = cut;
  }
  if (end - start > kLongestPiece) {
    // The last clause break before the limit, else the last blank, else the limit.
    const size_t limit = start + kLongestPiece;
    size_t cut = std::u16string_view::npos, blank = std::u16string_view::npos;
    for (size_t i = limit; i > start + 1 && cut == std::u16string_view::npos; --i) {
      if (!IsBlank(text[i - 1]) && IsBlank(text[i])) {
        if (blank == std::u16string_view::npos) blank = i;
        if (IsClauseBreak(text[i - 1]) && i > start + kLongestPiece / 2) cut = i;
      }
    }
    end = cut != std::u16string_view::npos ? cut : blank != std::u16string_view::npos ? blank : limit;
    if (end < text.size() && end > 0 && (text[end] & 0xFC00) == 0xDC00) ++end;  // not inside a pair
  }
  // Never an empty piece: the caller would be handed the same place again.
  return std::max(SkipBlanks(text, end), CodePointEnd(text, start));
}

}  // namespace tovrin::speech::detail
