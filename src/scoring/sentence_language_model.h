#pragma once
// A small bigram language model of one sentence, in ARPA text, which the
// recogniser mixes with its general model of English so that it leans
// towards the words the learner is meant to say, in their order, while
// still hearing any other word of English. Pure logic.

#include <string>
#include <vector>

namespace tovrin::scoring {

// `path`: the sentence's words as the recogniser's dictionary writes them,
// in order; `alternatives`: further words it may hear instead (other
// spellings and readings), which get unigrams only. Empty when `path` is.
std::string SentenceLanguageModel(const std::vector<std::string>& path,
                                  const std::vector<std::string>& alternatives = {});

}  // namespace tovrin::scoring
