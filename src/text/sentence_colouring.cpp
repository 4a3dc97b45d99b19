// SentenceColouring: the clause rule or the whole sentences over the text
// with its wrapped lines flowing.
#include "text/sentence_colouring.h"

#include "text/line_breaks.h"
#include "text/sentence_finder.h"

namespace tovrin {

SentenceColouring::SentenceColouring(std::u16string_view text) : flowing_(FlowWrappedLines(text)) {}

TextRange SentenceColouring::At(int p, HighlightUnit unit) const {
  if (unit == HighlightUnit::Clause) {
    const FoundSentence found = FindSentence(p, flowing_);
    return TrimmedRange(flowing_, found.start, found.last + 1);
  }
  if (!whole_) whole_.emplace(flowing_);
  const std::optional<int> index = whole_->IndexAt(p);
  return index ? (*whole_)[*index] : TextRange{};
}

}  // namespace tovrin
