/*
 * Turns raw UTF-16 into forms for the voice, for display and for UTF-8 output, and trims ranges.
 * EngineText and ShownText swap one unit for one unit, which keeps positions valid across them;
 * PlainTextUtf8 yields bytes and gives that up. IsLineBreak decides where EngineText may pause,
 * and IsSpokenSpace what it looks past and what TrimmedRange cuts off.
 */
#include "text/spoken_text.h"

#include <algorithm>

#include "core/document_marks.h"
#include "core/text_codec.h"
#include "text/line_breaks.h"

namespace tovrin {
namespace {

// Punctuation after which eSpeak already pauses at a break: a full stop
// added there would be read out as "dot".
bool ClosesClause(char16_t c) {
  switch (c) {
    case u'.': case u',': case u'!': case u'?': case u';': case u':':
    case u'\u3002': case u'\uFF0C': case u'\uFF01': case u'\uFF1F': case u'\uFF1B': case u'\uFF1A':
      return true;
    default:
      return false;
  }
}

constexpr char16_t kPauseStop = u'\u3002';

}  // namespace

std::u16string EngineText(std::u16string_view raw) {
  const std::u16string flowing = FlowWrappedLines(raw);
  std::u16string text(raw.size(), u' ');
  char16_t lastShown = 0;  // the last unit handed on that is not white space
  for (size_t i = 0; i < flowing.size(); ++i) {
    char16_t c = SpokenMarkReplacement(flowing[i]);
    // The stop put in becomes lastShown itself, so of two breaks after "Title" just the first
    // turns into a stop. Breaks before any visible text add none.
    if (IsLineBreak(flowing[i]) && lastShown != 0 && !ClosesClause(lastShown)) c = kPauseStop;
    text[i] = c;
    if (!IsSpokenSpace(c)) lastShown = c;
  }
  return text;
}

std::u16string ShownText(std::u16string_view raw) {
  std::u16string text(raw);
  for (char16_t& c : text) c = SpokenMarkReplacement(c);
  return text;
}

std::string PlainTextUtf8(std::u16string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char32_t c = raw[i];
    if (c == u'\uFDD0' || c == u'\uFDD1' || c == u'\u2028' || c == u'\u2029') {
      c = u'\n';
    } else if (c == u'\u00A0') {
      c = u' ';
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < raw.size() && raw[i + 1] >= 0xDC00 && raw[i + 1] <= 0xDFFF) {
      // Takes the low half too, so the loop does not meet it again: D83D DE00 gives 0x10000 +
      // 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (raw[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = u'?';  // as Qt's UTF-8 encoder writes it
    }
    AppendUtf8(out, c);
  }
  return out;
}

bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

bool IsSpokenSpace(char16_t c) {
  switch (c) {
    case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
    case u'\u00A0': case u'\u3000':
    case u'\u2028': case u'\u2029': case u'\uFDD0': case u'\uFDD1':
      return true;
    default:
      return false;
  }
}

TextRange TrimmedRange(std::u16string_view text, int start, int end) {
  const int length = static_cast<int>(text.size());
  start = std::clamp(start, 0, length);
  // Clamped against the start already cut, so a reversed range comes out empty.
  end = std::clamp(end, start, length);
  while (start < end && IsSpokenSpace(text[start])) ++start;
  while (end > start && IsSpokenSpace(text[end - 1])) --end;
  return {start, end};
}

}  // namespace tovrin
