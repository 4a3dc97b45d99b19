#pragma once
// The sentences of a text in reading order, for reading from the caret,
// stepping to the previous or next sentence, practice and resume positions.
// A sentence is a whole sentence as a reader counts it (WholeSentences):
// abbreviations, initials and hard-wrapped lines stay inside it; commas do
// not end it. Stretches with nothing to say (blanks and punctuation alone)
// are no sentences. Pure logic.

#include <optional>
#include <string_view>
#include <vector>

#include "text/spoken_text.h"

namespace tovrin {

class SentenceList {
 public:
  explicit SentenceList(std::u16string_view text);

  int size() const { return static_cast<int>(sentences_.size()); }
  bool empty() const { return sentences_.empty(); }
  TextRange operator[](int index) const { return sentences_[index]; }

  // The sentence that holds a position: the first whose end is at or after
  // it, so a caret just behind a full stop still belongs to its sentence and
  // a caret in the blanks between two sentences to the one that follows.
  // After the last sentence, the last; none in a text with no sentence.
  std::optional<int> IndexAt(int position) const;
  // The neighbours of sentence `index`; none at the first or last.
  std::optional<int> Previous(int index) const;
  std::optional<int> Next(int index) const;

 private:
  std::vector<TextRange> sentences_;
};

}  // namespace tovrin
