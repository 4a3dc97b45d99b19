#pragma once
// The spoken forms of a written word, as matching compares them: lower
// case, accents and punctuation gone, contractions spelt out ("don't" is
// "do not"), hyphenated and dotted words in their parts ("well-known",
// "U.S."), numbers read out ("3" is "three"). The same rules serve both
// the sentence's words and the words a recogniser heard, so either side
// may write a form the other spells out.

#include <string>
#include <string_view>
#include <vector>

#include "scoring/number_words.h"

namespace tovrin::scoring {

// The tokens of one word in the usual spelling: "Don't" -> {"do", "not"},
// "well-known" -> {"well", "known"}, "daughter's" -> {"daughter", "'s"},
// "Café" -> {"cafe"}. UTF-8 in and out; empty for a word with no letter
// or digit.
WordSequence CanonicalTokens(std::string_view word);

// The word as a pronouncing dictionary spells it: lower-case ASCII, accents
// dropped, apostrophes and hyphens of every kind as ' and -, nothing
// around it ("Don’t," -> "don't").
std::string DictionarySpelling(std::string_view word);

// Every way the word may be heard: its canonical tokens first, then other
// readings: a number's readings, "daughter's" also as "daughters",
// "e-mail" also as "email", "Mr" also as "mister".
std::vector<WordSequence> SpokenForms(std::string_view word);

// Two tokens that count as the same spoken word: equal, spelt the British
// or the American way ("colour", "color"), or a contraction's ending and
// the words it stands for ("'s" and "is" or "has", "'d" and "would" or "had").
bool SameToken(std::string_view a, std::string_view b);

}  // namespace tovrin::scoring
