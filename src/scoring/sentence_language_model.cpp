/*
 * Builds the ARPA text from counts of neighbouring words. The path, framed by sentence markers,
 * gives the bigrams; path and alternatives together give equally likely unigrams, which are
 * reached by backing off.
 */
#include "scoring/sentence_language_model.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace tovrin::scoring {

namespace {

// Most of a word's successors' probability goes to those the sentence has;
// the rest backs off to the unigrams.
constexpr double kSeenShare = 0.9;

std::string Log10(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::log10(p));
  return text;
}

}  // namespace

std::string SentenceLanguageModel(const std::vector<std::string>& path,
                                  const std::vector<std::string>& alternatives) {
  if (path.empty()) return {};
  std::set<std::string> unigrams(path.begin(), path.end());
  unigrams.insert(alternatives.begin(), alternatives.end());
  // The markers get lines of their own below and would otherwise be listed twice.
  unigrams.erase("<s>");
  unigrams.erase("</s>");
  std::vector<std::string> sequence = {"<s>"};
  sequence.insert(sequence.end(), path.begin(), path.end());
  sequence.push_back("</s>");
  std::map<std::string, std::map<std::string, int>> successors;
  for (size_t i = 0; i + 1 < sequence.size(); ++i) ++successors[sequence[i]][sequence[i + 1]];
  size_t bigrams = 0;
  for (const auto& [first, next] : successors) bigrams += next.size();

  // The added one is </s>: nine words give 1/10 each, written -1.0000.
  const std::string unigram = Log10(1.0 / double(unigrams.size() + 1));
  const std::string backoff = Log10(1 - kSeenShare);
  std::string arpa = "\\data\\\nngram 1=" + std::to_string(unigrams.size() + 2) +
                     "\nngram 2=" + std::to_string(bigrams) + "\n\n\\1-grams:\n";
  // ARPA files give <s> -99, as it is only ever a context and never predicted; </s> needs no
  // backoff, since nothing follows it.
  arpa += unigram + " </s>\n-99 <s> " + backoff + "\n";
  for (const std::string& word : unigrams) arpa += unigram + " " + word + " " + backoff + "\n";
  arpa += "\n\\2-grams:\n";
  for (const auto& [first, next] : successors) {
    // If "the" is followed twice by "cat" and once by "dog", "the cat" gets 0.9 * 2 / 3 = 0.6,
    // written -0.2218.
    int total = 0;
    for (const auto& [second, count] : next) total += count;
    for (const auto& [second, count] : next)
      arpa += Log10(kSeenShare * count / total) + " " + first + " " + second + "\n";
  }
  return arpa + "\n\\end\\\n";
}

}  // namespace tovrin::scoring
