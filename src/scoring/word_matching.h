#pragma once
// Which words of a sentence a repetition brought through: the recognised
// words are lined up with the sentence's words in order (a word heard out
// of its place does not count), each sentence word matching when one of
// its spoken forms follows in the recognised words. Pure logic.

#include <optional>
#include <string>
#include <vector>

#include "scoring/sentence_words.h"

namespace tovrin::scoring {

enum class WordHearing {
  Heard,
  Missed,
  Unknown,  // the recogniser knows no form of it (a name, a rare word): not scored
};

struct WordMark {
  int start = 0;  // the word's place, as SentenceWord gives it
  int end = 0;
  WordHearing hearing = WordHearing::Missed;
  bool operator==(const WordMark&) const = default;
};

struct SentenceMatch {
  std::vector<WordMark> marks;  // one per sentence word, in order
  int heard = 0;
  int scored = 0;  // words not Unknown
  // heard / scored in percent, rounded; none when no word is scored.
  std::optional<int> Percent() const;
};

// `recognised`: the recogniser's words in order (any case and spelling
// CanonicalTokens takes). `hearable[i]` false marks word i Unknown; an
// empty vector counts every word hearable.
SentenceMatch MatchWords(const std::vector<SentenceWord>& words, const std::vector<std::string>& recognised,
                         const std::vector<bool>& hearable = {});

}  // namespace tovrin::scoring
