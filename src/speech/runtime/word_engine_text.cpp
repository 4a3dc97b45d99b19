// PrepareEngineText: the UTF-8 copy eSpeak reads, one code point for each of ours.
// The words themselves are left as they are: eSpeak merges pairs such as
// "of a" or "do not" into one event, but separating them would cost the weak
// forms ("@v@") that learners need to hear; the repair times such words.
#include "core/text_codec.h"
#include "speech/runtime/text_chars.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {
namespace {

// The text box's markers and characters eSpeak cannot read become a space or a
// line break: still exactly one code point, so positions map one to one.
char32_t EngineChar(char32_t c) {
  switch (c) {
    case 0:
    case 0x00A0:  // non-breaking space
    case 0xFFFC:  // embedded object
    case 0xFDD0:  // table cell boundary
    case 0xFDD1:  // table frame boundary
    case 0xFEFF:  // byte order mark
      return U' ';
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
      return U'\n';
    default:
      break;
  }
  if (c >= 0xD800 && c <= 0xDFFF) return U' ';  // a lone surrogate
  return c;
}

}  // namespace

bool StartsWithMarkup(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  return first != std::u16string_view::npos && text.substr(first, 6) == u"<speak";
}

EngineText PrepareEngineText(std::u16string_view text) {
  EngineText result;
  std::vector<char32_t> cps;
  cps.reserve(text.size());
  result.codePointToUtf16.reserve(text.size() + 1);
  size_t i = 0;
  while (i < text.size()) {
    result.codePointToUtf16.push_back(uint32_t(i));
    cps.push_back(EngineChar(NextCodePoint(text, i)));
  }
  result.codePointToUtf16.push_back(uint32_t(text.size()));
  result.utf8.reserve(text.size() + text.size() / 2);
  for (char32_t c : cps) tovrin::AppendUtf8(result.utf8, c);
  return result;
}

}  // namespace tovrin::speech::detail
