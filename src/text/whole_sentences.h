#pragma once
// Whole sentences, as a reader counts them, for everything that works
// sentence by sentence: subtitles, practice, previous and next, reading from
// the caret, resume positions, the pieces the voice is given. ICU's English
// sentence rules find them; our own rules keep abbreviations, initials,
// a.m./p.m., dialogue ("Really?" he asked) and hard-wrapped lines inside
// their sentence, and end one at a blank line, a heading or a list item
// (text/line_breaks.h). The colouring's clause rule (FindSentence, which
// also stops at commas) is another thing. Pure logic.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/spoken_text.h"

namespace tovrin {

// The sentences of a text in order, as [start, end) ranges of UTF-16
// positions (the text box's), without white space at their ends. Stretches
// with nothing to say (blanks and punctuation alone) are left out; a text
// box's markers (pictures, table cells) count as blanks and breaks.
std::vector<TextRange> WholeSentences(std::u16string_view text);
// The same, the text taken a stretch at a time: each ends at the first blank
// line after `stretch` units, where a sentence ends anyway, so a long text
// needs working copies of one stretch only. WholeSentences takes 64 Ki units.
std::vector<TextRange> WholeSentences(std::u16string_view text, size_t stretch);

// Where each of the text's whole sentences begins, in order: the voice cuts
// its text for the engine only there (SpVoice::SetSentenceStarts).
std::vector<uint32_t> WholeSentenceStarts(std::u16string_view text);

// The whole sentence holding the position p (of a word in it): the range of
// WholeSentences that holds p, or the nearest one after it. Only the text
// within `reach` units around p is read, so a long article costs no more
// than a page. An empty range at p when the text has no sentence there.
TextRange SentenceAround(std::u16string_view text, int p, int reach = 4000);

// The text as the sentence rules read it, of the same length: soft line
// breaks and pictures become spaces, table cell boundaries paragraph breaks.
std::u16string SentenceRulesText(std::u16string_view text);

}  // namespace tovrin
