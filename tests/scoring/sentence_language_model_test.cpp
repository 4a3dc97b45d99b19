#include "scoring/sentence_language_model.h"

#include <gtest/gtest.h>

namespace tovrin::scoring {
namespace {

bool Has(const std::string& arpa, const std::string& line) {
  return arpa.find("\n" + line + "\n") != std::string::npos;
}

TEST(SentenceLanguageModelTest, GivesEachWordItsSuccessorsInTheSentence) {
  const std::string arpa = SentenceLanguageModel({"the", "cat", "saw", "the", "dog"}, {"kitten"});
  EXPECT_TRUE(Has(arpa, "ngram 1=7")) << arpa;  // the cat saw dog kitten, </s> and <s>
  EXPECT_TRUE(Has(arpa, "ngram 2=6")) << arpa;
  EXPECT_TRUE(Has(arpa, "-0.7782 kitten -1.0000")) << arpa;  // 1/6 each, backing off with a tenth
  EXPECT_TRUE(Has(arpa, "-0.3468 the cat")) << arpa;         // "the" is followed by cat or dog
  EXPECT_TRUE(Has(arpa, "-0.3468 the dog")) << arpa;
  EXPECT_TRUE(Has(arpa, "-0.0458 <s> the")) << arpa;
  EXPECT_TRUE(Has(arpa, "-0.0458 dog </s>")) << arpa;
  EXPECT_TRUE(arpa.ends_with("\\end\\\n"));
}

TEST(SentenceLanguageModelTest, NoWordsNoModel) { EXPECT_EQ(SentenceLanguageModel({}, {"word"}), ""); }

}  // namespace
}  // namespace tovrin::scoring
