#pragma once
// The pronunciation dictionary applied to a text: the text the voice is
// given, with each matched word replaced by its reading, and the way back
// from a position of that spoken text to the text itself, so that word
// events, the highlight and subtitles keep the original words: a replaced
// word is coloured and timed as itself, exactly.
//
// The map composes with the speech runtime's own: an engine text maps the
// engine's positions to UTF-16 units of the text it was made from
// (EngineText::codePointToUtf16); made from `spoken`, each of its entries u
// becomes spokenToText[u], and the engine's events land on the original
// text. Pure logic.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/lexicon_rule.h"
#include "text/rule_matcher.h"
#include "text/spoken_text.h"

namespace tovrin {

// A replaced word: [spokenStart, spokenEnd) of the spoken text stands for
// [textStart, textEnd) of the text.
struct SpokenReplacement {
  uint32_t spokenStart = 0, spokenEnd = 0;
  uint32_t textStart = 0, textEnd = 0;
  bool operator==(const SpokenReplacement&) const = default;
};

struct LexiconText {
  std::u16string spoken;
  // One entry per unit of `spoken` and one for its end: the text position
  // the unit comes from. Every unit of a reading gives the start of the word
  // it replaces, so an event anywhere in a reading starts on that word.
  std::vector<uint32_t> spokenToText;
  std::vector<SpokenReplacement> replacements;  // in order
  // eSpeak phonemes in [[ ]] were put in: the engine must read them as
  // phonemes (espeakPHONEMES). A "[[" of the text itself is then broken up
  // ("[ "), so it is not read as phonemes too.
  bool phonemes = false;
};

// A set of rules made ready to apply; making it costs a pass over the words,
// applying it a pass over the text.
class Lexicon {
 public:
  Lexicon() = default;
  explicit Lexicon(std::vector<LexiconRule> rules);

  // Phoneme rules are passed over for a Flite voice: the word is then read
  // as it is written.
  LexiconText Apply(std::u16string_view text, EngineKind engine) const;

  const std::vector<LexiconRule>& rules() const { return rules_; }
  const RuleMatcher& matcher() const { return matcher_; }

 private:
  std::vector<LexiconRule> rules_;
  std::vector<std::u16string> says_;
  std::vector<bool> forFlite_;  // respellings, which every voice can read
  std::vector<bool> forEspeak_;
  RuleMatcher matcher_;
};

// The text range a range of the spoken text stands for: a range that takes
// in part of a reading takes in the whole replaced word.
TextRange MapSpokenRange(const LexiconText& spoken, int start, int end);

}  // namespace tovrin
