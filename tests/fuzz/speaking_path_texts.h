#pragma once
// Texts for the speaking-path checks: the cases that once crashed or hung
// an engine, kept as regression cases, and mutations of them for the plain
// fuzzing loop.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin::speech::fuzz {

struct NamedCase {
  std::string name;
  std::u16string text;
};

// Each text that broke the speaking path once, and a few plain ones.
std::vector<NamedCase> RegressionCases();

// Makes texts from the cases by inserting separators, long runs, dots,
// markup and stray code units, deleting and repeating slices.
class TextMutator {
 public:
  explicit TextMutator(uint64_t seed) : state_(seed * 2 + 1) {}
  std::u16string Next();

 private:
  uint32_t Below(uint32_t n);
  void MutateOnce(std::u16string& text);

  uint64_t state_;
  const std::vector<NamedCase> cases_ = RegressionCases();
};

}  // namespace tovrin::speech::fuzz
