#pragma once
// Splits RTF bytes into tokens: group braces, control words with their
// parameter, control symbols, \'hh bytes, \bin data and runs of plain text.
// Every call consumes at least one byte, so no input can make it loop.

#include <cstdint>
#include <string_view>

namespace tovrin {

struct RtfToken {
  enum Kind { End, GroupStart, GroupEnd, Word, Symbol, HexByte, Binary, Text };
  Kind kind = End;
  std::string_view word;   // Word: the letters (at most kMaxWordLength)
  int32_t param = 0;       // Word: the parameter, clamped to 32 bits
  bool hasParam = false;
  char symbol = 0;         // Symbol: the character after the backslash
  uint8_t byte = 0;        // HexByte
  std::string_view data;   // Binary: the raw bytes; Text: plain text bytes
};

class CRtfTokenizer {
 public:
  static constexpr size_t kMaxWordLength = 32;

  explicit CRtfTokenizer(std::string_view input) : input_(input) {}
  RtfToken Next();
  bool AtEnd() const { return pos_ >= input_.size(); }

 private:
  RtfToken ReadControl();
  RtfToken ReadWord();
  RtfToken ReadText();

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace tovrin
