/*
 * Cuts the text once, at construction, into trimmed ranges that ascend without overlap; the lookup
 * by position is a binary search that relies on that order.
 */
#include "text/sentence_steps.h"

#include <algorithm>

#include "text/sentence_finder.h"

namespace tovrin {
namespace {

bool HasSomethingToSay(std::u16string_view text, TextRange range) {
  for (int i = range.start; i < range.end; ++i)
    if (!IsSpokenSpace(text[i]) && !IsSentenceDelimiter(text[i])) return true;
  return false;
}

}  // namespace

SentenceList::SentenceList(std::u16string_view text) {
  const int length = static_cast<int>(text.size());
  int begin = 0;
  // The extra pass at i == length closes a last stretch that has no delimiter: "Hi, you" gives [0,
  // 3) and [4, 7).
  for (int i = 0; i <= length; ++i) {
    if (i < length && !EndsSentence(text[i])) continue;
    const TextRange range = TrimmedRange(text, begin, std::min(i + 1, length));
    if (HasSomethingToSay(text, range)) sentences_.push_back(range);
    begin = i + 1;
  }
}

std::optional<int> SentenceList::IndexAt(int position) const {
  if (sentences_.empty()) return std::nullopt;
  // Compares ends, not starts: with [0, 3) and [4, 7), position 3 gives index 0 and position 4
  // index 1.
  const auto it = std::lower_bound(sentences_.begin(), sentences_.end(), position,
                                   [](TextRange s, int p) { return s.end < p; });
  if (it == sentences_.end()) return size() - 1;
  return static_cast<int>(it - sentences_.begin());
}

std::optional<int> SentenceList::Previous(int index) const {
  // An index of size() gets none, though index - 1 would exist.
  if (index <= 0 || index >= size()) return std::nullopt;
  return index - 1;
}

std::optional<int> SentenceList::Next(int index) const {
  if (index < 0 || index + 1 >= size()) return std::nullopt;
  return index + 1;
}

}  // namespace tovrin
