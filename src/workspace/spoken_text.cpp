/*
 * Swaps characters one for one before speech and trims white space off ranges, so positions in the
 * result still fit the raw text.
 */
#include "workspace/spoken_text.h"

#include <algorithm>

#include "core/document_marks.h"

namespace tovrin {

std::u16string EngineText(std::u16string_view raw) {
  std::u16string text(raw);
  std::transform(text.begin(), text.end(), text.begin(), SpokenMarkReplacement);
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
  // start is clamped first because this clamp needs ordered bounds. In "  Hi. ", 0 to 6 becomes 2
  // to 5; a blank range comes back empty.
  end = std::clamp(end, start, length);
  while (start < end && IsSpokenSpace(text[start])) ++start;
  while (end > start && IsSpokenSpace(text[end - 1])) --end;
  return {start, end};
}

}  // namespace tovrin
