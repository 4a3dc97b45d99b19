#pragma once
// Where the rules of a pronunciation dictionary match in a text. All rules
// are looked for in one pass (an Aho-Corasick automaton over case-folded
// UTF-16 units), so a thousand rules cost little more than one; each match
// is then checked against its rule's case and word boundaries (between a
// letter or digit and anything else; each ideograph is a word). Blanks and
// line breaks match one another: "New York" matches "New\nYork". Positions
// are UTF-16 units. Pure logic.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/lexicon_rule.h"

namespace tovrin {

// The text as the matcher compares it when case does not count: case-folded
// unit by unit, blanks and line breaks all one blank; of the same length.
std::u16string FoldedForMatching(std::u16string_view text);

struct RuleMatch {
  int start = 0;
  int end = 0;  // one past the last unit
  int rule = 0;  // index in the rules the matcher was made from
  bool operator==(const RuleMatch&) const = default;
};

class RuleMatcher {
 public:
  RuleMatcher() = default;
  explicit RuleMatcher(const std::vector<LexiconRule>& rules);

  // Every match of every rule, overlapping ones too, in order of their ends.
  std::vector<RuleMatch> AllMatches(std::u16string_view text) const;
  // The matches a replacement takes: none overlaps another; where several
  // start at one place, the longest, then the one that minds case, then the
  // first rule. Rules whose `usable` entry is false are passed over.
  std::vector<RuleMatch> Replacements(std::u16string_view text, const std::vector<bool>& usable) const;

 private:
  struct Pattern {
    std::u16string written;
    bool wholeWord = true;
    bool matchCase = false;
  };
  struct Node {
    int fail = 0;
    int nextWithPatterns = -1;  // the nearest node along the fail links that ends patterns
    std::vector<int> patterns;  // indexes of the patterns that end here
  };

  void AddPattern(std::u16string_view folded, int index);
  void LinkFailures();
  int Step(int node, char16_t unit) const;
  bool Fits(const Pattern& p, std::u16string_view text, int start, int end) const;

  std::vector<Pattern> patterns_;
  std::vector<Node> nodes_{Node{}};
  std::unordered_map<uint64_t, int> edges_;  // (node << 16 | unit) -> node
};

}  // namespace tovrin
