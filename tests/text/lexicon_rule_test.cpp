// Checks of pronunciation rules: alone, and as a set.
#include "text/lexicon_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lexicon_rule.h"

namespace tovrin {
namespace {

struct RuleCase {
  const char* name;
  LexiconRule rule;
  // Without an engine, checks that depend on the voice are left out: phonemes pass here but are
  // refused for Flite.
  std::optional<EngineKind> engine;
  const char* message;  // nullptr: the rule is fine
};

class RuleAlone : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleAlone, IsRefusedWithItsReasonOrAccepted) {
  const RuleCase& c = GetParam();
  const std::optional<std::string> problem = RuleProblem(c.rule, c.engine);
  if (c.message) {
    EXPECT_EQ(problem.value_or("accepted"), c.message);
  } else {
    EXPECT_EQ(problem.value_or("accepted"), "accepted");
  }
}

// Has to stay above kRuleCases, which copies it: objects in one source file are initialised from
// top to bottom.
const std::string kLongSay(10000, 'a');

// The long word has 101 characters, one over the limit of 100. A word of blanks counts as empty.
// Phonemes must fill the whole reading, so both an unclosed bracket and words after the closing
// one are refused.
const RuleCase kRuleCases[] = {
    {"Respelling", {"Nguyen", "win"}, EngineKind::Flite, nullptr},
    {"PhonemesForEspeak", {"GPL", "[[dZi:pi:'El]]"}, EngineKind::Espeak, nullptr},
    {"PhonemesForAnyVoice", {"GPL", "[[dZi:pi:'El]]"}, std::nullopt, nullptr},
    {"ChinesePhrase", {"北京", "bay jing"}, EngineKind::Espeak, nullptr},
    {"EmptyWord", {"  ", "win"}, std::nullopt, "请填写要纠正的单词或短语。"},
    {"EmptySay", {"cat", ""}, std::nullopt, "请填写读法。"},
    {"LongSay", {"cat", kLongSay}, std::nullopt, "读法太长：最多 200 个字符。"},
    {"LongWord", {std::string(101, 'w'), "win"}, std::nullopt, "单词或短语太长：最多 100 个字符。"},
    {"WordOverTwoLines", {"New\nYork", "noo york"}, std::nullopt, "单词或短语不能跨行，也不能有制表符。"},
    {"WordWithoutLetters", {"...", "dot dot dot"}, std::nullopt, "单词或短语里至少要有一个字母或数字。"},
    {"SayWithoutLetters", {"cat", "!!"}, std::nullopt, "读法里至少要有一个字母或数字。"},
    {"SayWithMarkup", {"cat", "<b>dog</b>"}, std::nullopt,
     "读法里不能有 < > & [ ] 这几个符号（音标要整个写在 [[ ]] 里）。"},
    {"PhonemesForFlite", {"GPL", "[[dZi:pi:'El]]"}, EngineKind::Flite,
     "Flite 语音读不了 eSpeak 音标。请改用拼写的读法，或换用 eSpeak 语音。"},
    {"PhonemesNotClosed", {"GPL", "[[dZi:pi:'El"}, EngineKind::Espeak,
     "音标要整个写在 [[ 和 ]] 之间，例如 [[h@'loU]]。"},
    {"PhonemesWithWordsAfter", {"GPL", "[[dZi:]] licence"}, EngineKind::Espeak,
     "音标要整个写在 [[ 和 ]] 之间，例如 [[h@'loU]]。"},
    {"PhonemesNotAscii", {"GPL", "[[dʒiː]]"}, EngineKind::Espeak,
     "音标只能用 eSpeak 的 ASCII 音标字母，不能有空格以外的空白和方括号。"},
};

INSTANTIATE_TEST_SUITE_P(Table, RuleAlone, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Spaces and tabs go from both ends, and the two flags come through unchanged.
TEST(TidiedRule, TakesBlanksOffBothFields) {
  EXPECT_EQ(TidiedRule({" cat\t", "  dog ", false, true}), (LexiconRule{"cat", "dog", false, true}));
}

struct SetCase {
  const char* name;
  std::vector<LexiconRule> rules;
  // Each pair holds the index of the blamed rule in rules and the message expected for it.
  std::vector<std::pair<size_t, std::string>> problems;
};

class RuleSet : public testing::TestWithParam<SetCase> {};

// The comparison covers order and number, so an extra problem fails the test as well.
TEST_P(RuleSet, LaysEachProblemOnTheLaterRule) {
  std::vector<std::pair<size_t, std::string>> found;
  for (const RuleSetProblem& p : FindRuleProblems(GetParam().rules, EngineKind::Espeak))
    found.push_back({p.rule, p.message});
  EXPECT_EQ(found, GetParam().problems);
}

// A chain arises when one rule's reading contains a word that another rule replaces. In both chain
// cases index 1 is blamed, whichever side holds the reading; only the wording differs. Matching
// follows each rule's flags: "cats" contains "cat" only when whole-word matching is off, and a
// case-minding "Dog" is not triggered by "dog". For the same reason a case-minding "US" and a
// plain "us" may stand side by side. Phonemes are not searched for words.
const SetCase kSetCases[] = {
    {"IndependentRules", {{"cat", "dog"}, {"Nguyen", "win"}, {"US", "you ess", true, true}, {"us", "uss"}}, {}},
    {"ReadingHoldsItsOwnWord", {{"cat", "big cat"}}, {{0, "读法“big cat”里又有“cat”，会一再替换下去。"}}},
    {"PartOfAWordIsNoWholeWord", {{"cat", "cats"}}, {}},
    {"AnywhereRuleInItsOwnReading", {{"cat", "cats", false}}, {{0, "读法“cats”里又有“cat”，会一再替换下去。"}}},
    {"ChainToALaterRule",
     {{"cat", "dog"}, {"dog", "hound"}},
     {{1, "“dog”出现在“cat”的读法“dog”里，替换会连锁进行。"}}},
    {"ChainToAnEarlierRule",
     {{"dog", "hound"}, {"cat", "Dog"}},
     {{1, "读法“Dog”里有另一条规则要替换的“dog”，替换会连锁进行。"}}},
    {"CaseMindingRuleDoesNotChain", {{"Dog", "hound", true, true}, {"cat", "dog"}}, {}},
    {"TwoRulesForOneWord", {{"cat", "dog"}, {"CAT", "kitty"}}, {{1, "“CAT”已经有读法了：“dog”。"}}},
    {"PhonemesAreNoWords", {{"el", "ell"}, {"GPL", "[[dZi:pi:'El]]"}}, {}},
    {"BadRuleAmongGoodOnes", {{"cat", "dog"}, {"", "x"}}, {{1, "请填写要纠正的单词或短语。"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, RuleSet, testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the new rule is judged, but against the kept ones. The kept phoneme rule would itself be
// refused for Flite, yet it does not block adding "Nguyen", while a new phoneme rule is still
// turned down. This lets a user switch voices without losing the ability to add rules.
TEST(NewRuleProblem, JudgesTheNewRuleAndLeavesTheKeptOnes) {
  const std::vector<LexiconRule> kept = {{"cat", "dog"}, {"GPL", "[[dZi:pi:'El]]"}};
  EXPECT_EQ(NewRuleProblem({"dog", "hound"}, kept, EngineKind::Espeak).value_or(""),
            "“dog”出现在“cat”的读法“dog”里，替换会连锁进行。");
  EXPECT_FALSE(NewRuleProblem({"Nguyen", "win"}, kept, EngineKind::Flite));  // the phoneme rule stays
  EXPECT_TRUE(NewRuleProblem({"LGPL", "[[El dZi:]]"}, kept, EngineKind::Flite));
}

}  // namespace
}  // namespace tovrin
