/*
 * Splits the text once, at construction, and answers each later query from that stored list by
 * index alone.
 */
#include "text/sentence_steps.h"

#include <algorithm>

#include "text/whole_sentences.h"

namespace tovrin {

SentenceList::SentenceList(std::u16string_view text) : sentences_(WholeSentences(text)) {}

std::optional<int> SentenceList::IndexAt(int position) const {
  if (sentences_.empty()) return std::nullopt;
  // Ends rise along the list, so a binary search works: with [0, 5) and [6, 10), position 5 gives
  // 0 and 6 gives 1.
  const auto it = std::lower_bound(sentences_.begin(), sentences_.end(), position,
                                   [](TextRange s, int p) { return s.end < p; });
  if (it == sentences_.end()) return size() - 1;
  return static_cast<int>(it - sentences_.begin());
}

std::optional<int> SentenceList::Previous(int index) const {
  if (index <= 0 || index >= size()) return std::nullopt;
  return index - 1;
}

std::optional<int> SentenceList::Next(int index) const {
  if (index < 0 || index + 1 >= size()) return std::nullopt;
  return index + 1;
}

}  // namespace tovrin
