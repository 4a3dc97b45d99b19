#pragma once
// Our own judgement of a place where ICU's plain English rules start a new
// sentence: after an abbreviation of our lists, after ? or ! before a
// lower-case word ("Really?" he asked), after an ellipsis. Works on the text
// as ICU reads it: soft line breaks are already spaces, so a line break that
// is left ends the sentence. Positions are UTF-16 units. Pure logic.

#include <string_view>
#include <vector>

namespace tovrin {

enum class BreakVerdict {
  Break,      // a new sentence starts here
  NoBreak,    // the sentence goes on
  AsFilter,   // the word before is of no list here: ICU's abbreviation filter decides
};

// The verdict on a new sentence at breakPos (after the closing punctuation,
// quotes and blanks) when the current one started at sentenceStart.
BreakVerdict JudgeSentenceBreak(std::u16string_view text, int breakPos, int sentenceStart);

// Where a sentence may start that ICU's rules never start one: after "…"
// (U+2026), and at a number after a full stop ("… last year. 2020 was
// hard."): the first unit after the punctuation, its closing quotes and the
// blanks after them.
std::vector<int> ExtraSentenceBreaks(std::u16string_view text);

}  // namespace tovrin
