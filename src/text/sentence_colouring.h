#pragma once
// What the spoken sentence's colour covers around the word being read, by
// the unit the user chose: a clause (FindSentence: commas and semicolons end
// it as full stops do; the default) or a whole sentence (WholeSentences).
// Both read the soft line breaks of hard-wrapped prose as spaces, so a
// wrapped line's end does not end the colour; hard breaks still do. Pure
// logic.

#include <optional>
#include <string>
#include <string_view>

#include "text/sentence_steps.h"
#include "text/spoken_text.h"

namespace tovrin {

// Stored as 0 and 1 (settings/highlight_unit_setting.h).
enum class HighlightUnit { Clause = 0, WholeSentence = 1 };

class SentenceColouring {
 public:
  // The text being read, unit for unit as the text box holds it.
  explicit SentenceColouring(std::u16string_view text);

  // The unit around position p, without white space at its ends; p outside
  // the text is taken as its nearest end. Empty when the text has no
  // sentence there.
  TextRange At(int p, HighlightUnit unit) const;

 private:
  std::u16string flowing_;  // the text with its soft breaks as spaces
  // Found at the first request for whole sentences: a reading that colours
  // clauses never pays for them.
  mutable std::optional<SentenceList> whole_;
};

}  // namespace tovrin
