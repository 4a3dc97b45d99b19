#include "scoring/word_matching.h"

#include <algorithm>

#include "scoring/word_forms.h"

namespace tovrin::scoring {

namespace {

// The best alignment of words [i, n) with tokens [j, m), as the number of
// words heard, for every i and j; filled from the ends backwards.
class Alignment {
 public:
  Alignment(const std::vector<SentenceWord>& words, const WordSequence& tokens, const std::vector<bool>& hearable)
      : words_(words),
        tokens_(tokens),
        hearable_(hearable),
        columns_(tokens.size() + 1),
        best_((words.size() + 1) * columns_, 0) {
    for (size_t i = words.size(); i-- > 0;)
      for (size_t j = tokens.size() + 1; j-- > 0;) At(i, j) = Best(i, j);
  }

  // Walks the best alignment from the start: one mark a word.
  SentenceMatch Marks() const {
    SentenceMatch match;
    size_t i = 0, j = 0;
    while (i < words_.size()) {
      const SentenceWord& word = words_[i];
      WordHearing hearing = Hearable(i) ? WordHearing::Missed : WordHearing::Unknown;
      if (const std::optional<size_t> length = MatchedLength(i, j);
          length && 1 + At(i + 1, j + *length) == At(i, j)) {
        hearing = WordHearing::Heard;
        j += *length;
      } else if (At(i + 1, j) != At(i, j)) {
        ++j;  // a recognised word the sentence does not have here
        continue;
      }
      match.marks.push_back({word.start, word.end, hearing});
      match.heard += hearing == WordHearing::Heard;
      match.scored += hearing != WordHearing::Unknown;
      ++i;
    }
    return match;
  }

 private:
  int& At(size_t i, size_t j) { return best_[i * columns_ + j]; }
  int At(size_t i, size_t j) const { return best_[i * columns_ + j]; }
  bool Hearable(size_t i) const { return hearable_.empty() || (i < hearable_.size() && hearable_[i]); }

  int Best(size_t i, size_t j) const {
    int best = At(i + 1, j);
    if (j < tokens_.size()) best = std::max(best, At(i, j + 1));
    if (const std::optional<size_t> length = MatchedLength(i, j))
      best = std::max(best, 1 + At(i + 1, j + *length));
    return best;
  }

  // The length of the longest-scoring form of word i found at token j.
  std::optional<size_t> MatchedLength(size_t i, size_t j) const {
    if (!Hearable(i)) return std::nullopt;
    std::optional<size_t> chosen;
    for (const WordSequence& form : words_[i].forms)
      if (FormAt(form, j) && (!chosen || At(i + 1, j + form.size()) > At(i + 1, j + *chosen)))
        chosen = form.size();
    return chosen;
  }

  bool FormAt(const WordSequence& form, size_t j) const {
    if (form.empty() || j + form.size() > tokens_.size()) return false;
    for (size_t k = 0; k < form.size(); ++k)
      if (!SameToken(form[k], tokens_[j + k])) return false;
    return true;
  }

  const std::vector<SentenceWord>& words_;
  const WordSequence& tokens_;
  const std::vector<bool>& hearable_;
  size_t columns_;
  std::vector<int> best_;
};

}  // namespace

std::optional<int> SentenceMatch::Percent() const {
  if (scored == 0) return std::nullopt;
  return (heard * 200 + scored) / (scored * 2);
}

SentenceMatch MatchWords(const std::vector<SentenceWord>& words, const std::vector<std::string>& recognised,
                         const std::vector<bool>& hearable) {
  WordSequence tokens;
  for (const std::string& word : recognised) {
    const WordSequence canonical = CanonicalTokens(word);
    tokens.insert(tokens.end(), canonical.begin(), canonical.end());
  }
  return Alignment(words, tokens, hearable).Marks();
}

}  // namespace tovrin::scoring
