// FindRuleProblems: each rule alone, then two rules for one word, then
// loops, found by looking for every rule's word in every reading at once.
#include "text/lexicon_check.h"

#include <map>

#include "core/text_codec.h"
#include "text/rule_matcher.h"

namespace tovrin {
namespace {

std::string Quoted(const std::string& text) { return "“" + text + "”"; }

// The form under which two rules would be one: the word as written when
// the rule minds case, else as the matcher compares it.
std::u16string DuplicateKey(const LexiconRule& rule) {
  const std::u16string word = Utf8ToUtf16(rule.word);
  return (rule.matchCase ? u"1" : u"0") + (rule.matchCase ? word : FoldedForMatching(word));
}

class ProblemList {
 public:
  explicit ProblemList(size_t rules) : messages_(rules) {}
  bool Has(size_t rule) const { return !messages_[rule].empty(); }
  void Lay(size_t rule, std::string message) {
    if (!Has(rule)) messages_[rule] = std::move(message);
  }
  std::vector<RuleSetProblem> InOrder() const {
    std::vector<RuleSetProblem> problems;
    for (size_t i = 0; i < messages_.size(); ++i)
      if (Has(i)) problems.push_back({i, messages_[i]});
    return problems;
  }

 private:
  std::vector<std::string> messages_;
};

void FindDuplicates(const std::vector<LexiconRule>& rules, const std::vector<size_t>& sound, ProblemList& problems) {
  std::map<std::u16string, size_t> first;
  for (size_t i : sound) {
    const auto [it, added] = first.emplace(DuplicateKey(rules[i]), i);
    if (!added)
      problems.Lay(i, Quoted(rules[i].word) + "已经有读法了：" + Quoted(rules[it->second].say) + "。");
  }
}

std::string LoopMessage(const LexiconRule& reader, const LexiconRule& found, bool laidOnReader, bool self) {
  if (self) return "读法" + Quoted(reader.say) + "里又有" + Quoted(found.word) + "，会一再替换下去。";
  if (laidOnReader)
    return "读法" + Quoted(reader.say) + "里有另一条规则要替换的" + Quoted(found.word) + "，替换会连锁进行。";
  return Quoted(found.word) + "出现在" + Quoted(reader.word) + "的读法" + Quoted(reader.say) + "里，替换会连锁进行。";
}

void FindLoops(const std::vector<LexiconRule>& rules, const std::vector<size_t>& sound, ProblemList& problems) {
  std::vector<LexiconRule> kept;
  for (size_t i : sound) kept.push_back(rules[i]);
  const RuleMatcher matcher(kept);
  for (size_t k = 0; k < kept.size(); ++k) {
    if (IsPhonemeSay(kept[k].say)) continue;  // phonemes are not read for words
    for (const RuleMatch& m : matcher.AllMatches(Utf8ToUtf16(kept[k].say))) {
      const size_t reader = sound[k], found = sound[size_t(m.rule)];
      const size_t laidOn = std::max(reader, found);
      problems.Lay(laidOn, LoopMessage(rules[reader], rules[found], laidOn == reader, reader == found));
    }
  }
}

}  // namespace

std::vector<RuleSetProblem> FindRuleProblems(const std::vector<LexiconRule>& rules,
                                             std::optional<EngineKind> engine) {
  ProblemList problems(rules.size());
  std::vector<size_t> sound;  // the rules that are fine on their own
  for (size_t i = 0; i < rules.size(); ++i) {
    if (auto problem = RuleProblem(rules[i], engine)) problems.Lay(i, *problem);
    else sound.push_back(i);
  }
  FindDuplicates(rules, sound, problems);
  FindLoops(rules, sound, problems);
  return problems.InOrder();
}

std::optional<std::string> NewRuleProblem(const LexiconRule& rule, const std::vector<LexiconRule>& existing,
                                          std::optional<EngineKind> engine) {
  if (auto problem = RuleProblem(rule, engine)) return problem;
  std::vector<LexiconRule> rules = existing;
  rules.push_back(rule);
  // The rules kept already are checked for any voice: a phoneme rule stays
  // even while a Flite voice reads.
  for (const RuleSetProblem& p : FindRuleProblems(rules, std::nullopt))
    if (p.rule == existing.size()) return p.message;
  return std::nullopt;
}

}  // namespace tovrin
