#pragma once
// The checks of a whole set of pronunciation rules: each rule on its own
// (lexicon_rule.h), two rules for one word, and loops: a reading that holds
// a word some rule replaces ("cat" -> "big cat", or "cat" -> "dog" beside
// "dog" -> "hound"), which would replace on and on or in a chain if
// replacements were read again. Each problem of two rules is laid on the
// later one, so rules already kept stay and a new or imported one is
// refused. Messages in Chinese, for the dialog. Pure logic.

#include <optional>
#include <string>
#include <vector>

#include "text/lexicon_rule.h"

namespace tovrin {

struct RuleSetProblem {
  size_t rule = 0;  // index of the rule it is laid on
  std::string message;
};

// At most one problem per rule, in the order of the rules.
std::vector<RuleSetProblem> FindRuleProblems(const std::vector<LexiconRule>& rules,
                                             std::optional<EngineKind> engine);

// What is wrong with adding `rule` after `existing`; nothing when it is fine.
std::optional<std::string> NewRuleProblem(const LexiconRule& rule, const std::vector<LexiconRule>& existing,
                                          std::optional<EngineKind> engine);

}  // namespace tovrin
