#pragma once
// A rule of the pronunciation dictionary (发音词典): a written word or phrase
// and how the voice should say it, as a respelling ("Nguyen" -> "win") or,
// for eSpeak NG voices, eSpeak phonemes in [[ ]] ("[[w'In]]"). A rule
// matches whole words only or anywhere, with or without regard to case.
// The checks here look at one rule alone; lexicon_check.h at a set of them.
// Messages are the dialog's own, in Chinese. Pure logic.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

struct LexiconRule {
  std::string word;  // UTF-8, as written in texts
  std::string say;   // UTF-8: a respelling, or [[phonemes]]
  bool wholeWord = true;
  bool matchCase = false;
  bool operator==(const LexiconRule&) const = default;
};

// The synthesis engine of the voice that reads.
enum class EngineKind { Espeak, Flite };

// Limits, in characters (code points).
inline constexpr int kLongestRuleWord = 100;
inline constexpr int kLongestRuleSay = 200;

// Whether the reading is given as eSpeak phonemes: it starts with "[[".
bool IsPhonemeSay(std::string_view say);

// The text without blanks and tabs at its ends, as typed into a box or a
// spreadsheet cell.
std::string TrimmedBlanks(std::string_view text);
// The rule with its word and reading trimmed so.
LexiconRule TidiedRule(LexiconRule rule);

// What is wrong with the rule on its own, for a voice of `engine` (none: any
// voice, as when the store checks what it keeps); nothing when it is fine.
std::optional<std::string> RuleProblem(const LexiconRule& rule, std::optional<EngineKind> engine);

}  // namespace tovrin
