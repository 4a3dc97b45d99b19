// The speaking path on the texts that once broke it, and on a fixed set of
// their mutations: both engines prepare, cut and speak them, moving forward
// and keeping every event in the text.
#include <gtest/gtest.h>

#include "speaking_path_check.h"
#include "speaking_path_texts.h"

namespace tovrin::speech::fuzz {
namespace {

class SpeakingPathTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(SpeakingPathTest, TextRulesHold) {
  const auto failed = CheckTextRules(GetParam().text);
  EXPECT_FALSE(failed) << *failed;
}

TEST_P(SpeakingPathTest, BothEnginesSpeakIt) {
  const auto failed = CheckSynthesis(GetParam().text);
  EXPECT_FALSE(failed) << *failed;
}

INSTANTIATE_TEST_SUITE_P(Regressions, SpeakingPathTest, ::testing::ValuesIn(RegressionCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SpeakingPathMutationsTest, AFixedSetOfMutatedTextsPasses) {
  TextMutator mutator(18);
  for (int i = 0; i < 150; ++i) {
    const std::u16string text = mutator.Next();
    auto failed = CheckTextRules(text);
    if (!failed) failed = CheckSynthesis(text);
    ASSERT_FALSE(failed) << "text " << i << ": " << *failed << "\n" << Escaped(text);
  }
}

}  // namespace
}  // namespace tovrin::speech::fuzz
