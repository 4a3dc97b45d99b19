// RuleMatcher: the automaton, and the checks of each match.
#include "text/rule_matcher.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <deque>

#include "core/text_codec.h"
#include "text/spoken_text.h"

namespace tovrin {
namespace {

// One unit for one unit, so positions in the folded text are those of the text.
char16_t Fold(char16_t c) {
  if (IsSpokenSpace(c)) return u' ';
  // Half of a pair has no case of its own, so surrogates pass through unchanged.
  if (U16_IS_SURROGATE(c)) return c;
  const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
  // A folded character beyond the BMP would need two units and shift every later position, so the
  // original unit is kept.
  return folded <= 0xFFFF ? char16_t(folded) : c;
}

// Letters, digits and marks join into words; ideographs and kana do not, as
// each is a word of its own ("北京" is a whole word in "北京大学").
bool IsWordChar(UChar32 c) {
  if (u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(c, &status);
  if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA) return false;
  const int8_t type = u_charType(c);
  return u_isalnum(c) || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK;
}

// Needs i > 0. Steps back over a whole surrogate pair, so a boundary test sees the character and
// not half of it.
UChar32 CodePointBefore(std::u16string_view text, int i) {
  UChar32 c;
  int at = i;
  U16_PREV(text.data(), 0, at, c);
  return c;
}

UChar32 CodePointAt(std::u16string_view text, int i) {
  UChar32 c;
  U16_NEXT(text.data(), i, int(text.size()), c);
  return c;
}

// Blanks are compared before case, so a rule that minds case still matches across a line break.
bool SameUnit(char16_t a, char16_t b, bool matchCase) {
  if (IsSpokenSpace(a) && IsSpokenSpace(b)) return true;
  return matchCase ? a == b : Fold(a) == Fold(b);
}

}  // namespace

std::u16string FoldedForMatching(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = Fold(c);
  return folded;
}

RuleMatcher::RuleMatcher(const std::vector<LexiconRule>& rules) {
  patterns_.reserve(rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    // Every rule gets a pattern, even one with an empty word, so a pattern's index is also its
    // rule's index. Empty words stay out of the automaton, where they would end at the root.
    patterns_.push_back({Utf8ToUtf16(rules[i].word), rules[i].wholeWord, rules[i].matchCase});
    if (!patterns_.back().written.empty()) AddPattern(FoldedForMatching(patterns_.back().written), int(i));
  }
  LinkFailures();
}

void RuleMatcher::AddPattern(std::u16string_view folded, int index) {
  int node = 0;
  for (char16_t unit : folded) {
    // The node number sits above the low 16 bits that hold the unit: node 3 with 'a' (0x61) gives
    // 0x30061.
    const uint64_t key = uint64_t(node) << 16 | unit;
    auto it = edges_.find(key);
    if (it == edges_.end()) {
      nodes_.push_back(Node{});
      it = edges_.emplace(key, int(nodes_.size() - 1)).first;
    }
    node = it->second;
  }
  // Words that fold alike, such as "Polish" and "polish", end at one node, which lists both
  // indexes.
  nodes_[size_t(node)].patterns.push_back(index);
}

// A node's fail link leads to the longest proper suffix of its path that is also a path from the
// root. With "she" and "he", the node for "sh" links to "h", and the one for "she" to "he".
void RuleMatcher::LinkFailures() {
  // Breadth first, so a node's fail link is settled before its children's.
  std::vector<std::vector<std::pair<char16_t, int>>> children(nodes_.size());
  for (const auto& [key, child] : edges_) children[size_t(key >> 16)].push_back({char16_t(key & 0xFFFF), child});
  std::deque<int> queue;
  // Nodes one unit deep keep their default fail link to the root, having no shorter suffix but the
  // empty one.
  for (const auto& [unit, child] : children[0]) queue.push_back(child);
  while (!queue.empty()) {
    const int node = queue.front();
    queue.pop_front();
    for (const auto& [unit, child] : children[size_t(node)]) {
      int fail = nodes_[size_t(node)].fail;
      while (fail != 0 && !edges_.contains(uint64_t(fail) << 16 | unit)) fail = nodes_[size_t(fail)].fail;
      const auto it = edges_.find(uint64_t(fail) << 16 | unit);
      Node& c = nodes_[size_t(child)];
      c.fail = it != edges_.end() && it->second != child ? it->second : 0;
      const Node& f = nodes_[size_t(c.fail)];
      // Skips nodes that end no pattern, so a search visits only those with something to report.
      // The fail node is less deep, hence its own link is already settled.
      c.nextWithPatterns = f.patterns.empty() ? f.nextWithPatterns : c.fail;
      queue.push_back(child);
    }
  }
}

// Terminates because each fail link leads to a less deep node; at the root, a unit that starts no
// pattern is simply passed over.
int RuleMatcher::Step(int node, char16_t unit) const {
  for (;;) {
    const auto it = edges_.find(uint64_t(node) << 16 | unit);
    if (it != edges_.end()) return it->second;
    if (node == 0) return 0;
    node = nodes_[size_t(node)].fail;
  }
}

bool RuleMatcher::Fits(const Pattern& p, std::u16string_view text, int start, int end) const {
  // The automaton compared folded units only, so a rule that minds case needs its written form
  // compared again.
  if (p.matchCase) {
    for (int i = start; i < end; ++i)
      if (!SameUnit(text[size_t(i)], p.written[size_t(i - start)], true)) return false;
  }
  if (!p.wholeWord) return true;
  // Like \b: only where the word itself begins or ends with a letter or digit.
  const bool wordAtStart = IsWordChar(CodePointAt(p.written, 0));
  // A word such as "C++" ends in no word character, so its right side is not checked and it
  // matches in "C++x" as well.
  const bool wordAtEnd = IsWordChar(CodePointBefore(p.written, int(p.written.size())));
  if (wordAtStart && start > 0 && IsWordChar(CodePointBefore(text, start))) return false;
  if (wordAtEnd && end < int(text.size()) && IsWordChar(CodePointAt(text, end))) return false;
  return true;
}

std::vector<RuleMatch> RuleMatcher::AllMatches(std::u16string_view text) const {
  std::vector<RuleMatch> matches;
  int node = 0;
  for (int i = 0; i < int(text.size()); ++i) {
    node = Step(node, Fold(text[size_t(i)]));
    // Walks every pattern that ends at this unit: after "she" the node itself reports "she", then
    // its link reports "he". The chain ends at -1.
    for (int n = nodes_[size_t(node)].patterns.empty() ? nodes_[size_t(node)].nextWithPatterns : node; n > 0;
         n = nodes_[size_t(n)].nextWithPatterns) {
      for (int index : nodes_[size_t(n)].patterns) {
        const Pattern& p = patterns_[size_t(index)];
        // Folding keeps the length, so the written size gives the start: a 3-unit word ending at i
        // = 4 spans 2 to 5.
        const int start = i + 1 - int(p.written.size());
        if (Fits(p, text, start, i + 1)) matches.push_back({start, i + 1, index});
      }
    }
  }
  return matches;
}

std::vector<RuleMatch> RuleMatcher::Replacements(std::u16string_view text, const std::vector<bool>& usable) const {
  std::vector<RuleMatch> all = AllMatches(text);
  // Filtering comes before the choice, so a rule passed over cannot block another's match. Rules
  // beyond the end of `usable` count as unusable.
  std::erase_if(all, [&](const RuleMatch& m) { return size_t(m.rule) >= usable.size() || !usable[size_t(m.rule)]; });
  std::sort(all.begin(), all.end(), [this](const RuleMatch& a, const RuleMatch& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.end != b.end) return a.end > b.end;
    const bool aCase = patterns_[size_t(a.rule)].matchCase, bCase = patterns_[size_t(b.rule)].matchCase;
    if (aCase != bCase) return aCase;
    return a.rule < b.rule;
  });
  std::vector<RuleMatch> chosen;
  // With matches sorted by start, comparing with the last chosen end is enough to rule out
  // overlap. "New York" at 0 to 8 comes before "New" at 0 to 3 and is taken; "York" at 4 is then
  // dropped, while a match starting at 8 would be kept.
  for (const RuleMatch& m : all)
    if (chosen.empty() || m.start >= chosen.back().end) chosen.push_back(m);
  return chosen;
}

}  // namespace tovrin
