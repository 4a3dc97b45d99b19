#pragma once
// The words of a sentence that a repetition is scored on, each with its
// place in the text, so the window can mark it. A word is a run of letters
// and digits, with the apostrophes, hyphens, and the points and commas of
// numbers and abbreviations that stand inside it ("don't", "well-known",
// "1,200", "U.S"); anything else (punctuation, Chinese characters,
// symbols) lies between words.

#include <string>
#include <string_view>
#include <vector>

#include "scoring/number_words.h"

namespace tovrin::scoring {

struct SentenceWord {
  int start = 0;  // UTF-16 units, from the start of the text given
  int end = 0;
  std::string text;                 // UTF-8, as written
  std::vector<WordSequence> forms;  // how it may be heard (SpokenForms)
};

// `offset` is added to every position, so a sentence cut from a longer text
// gives positions in that text.
std::vector<SentenceWord> SentenceWords(std::u16string_view sentence, int offset = 0);

}  // namespace tovrin::scoring
