#pragma once
// Word marks for Flite: its utterance holds tokens (the text split at blanks,
// without surrounding punctuation) and, below each, the words it speaks with
// their start times. Tokens are found again in the text in order, and each
// reader word inside a token gets the time of the spoken word of the same
// name, else of the next spoken word in turn ("10:30" is "ten thirty").
// Pure logic. Private to the runtime.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::speech::detail {

struct FliteWord {
  std::string name;     // e.g. "dont", "_a", "#"
  uint64_t sample = 0;  // where its first segment starts
};

struct FliteToken {
  std::string name;  // e.g. "don't-care", "U.S.A"
  std::vector<FliteWord> words;
  bool endsSentence = false;  // its punctuation ends a sentence
};

struct FliteMark {
  bool sentence = false;
  uint32_t pos = 0;  // 0-based byte in the text Flite read
  uint32_t len = 0;
  uint64_t sample = 0;
};

// Marks in text order, samples never decreasing. A sentence mark opens the
// first token (unless the text continues a sentence) and every token after
// one that ends a sentence.
std::vector<FliteMark> MatchFliteWords(std::string_view text, const std::vector<FliteToken>& tokens,
                                       bool continuesSentence);

}  // namespace tovrin::speech::detail
