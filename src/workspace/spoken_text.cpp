#include "workspace/spoken_text.h"

#include <algorithm>

namespace tovrin {
namespace {

// What the voice hears in place of a document marker.
char16_t Replacement(char16_t c) {
  switch (c) {
    case u'\uFFFC':  // picture or other embedded object
    case u'\u00A0':  // non-breaking space
      return u' ';
    case u'\uFDD0':  // table cell or frame begins
    case u'\uFDD1':  // table cell or frame ends
    case u'\u2028':  // line break
    case u'\u2029':  // paragraph break
      return u'\n';
    default:
      return c;
  }
}

}  // namespace

std::u16string EngineText(std::u16string_view raw) {
  std::u16string text(raw);
  std::transform(text.begin(), text.end(), text.begin(), Replacement);
  return text;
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
  end = std::clamp(end, start, length);
  while (start < end && IsSpokenSpace(text[start])) ++start;
  while (end > start && IsSpokenSpace(text[end - 1])) --end;
  return {start, end};
}

}  // namespace tovrin
