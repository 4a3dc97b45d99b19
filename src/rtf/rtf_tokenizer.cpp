#include "rtf/rtf_tokenizer.h"

#include <algorithm>

namespace tovrin {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken CRtfTokenizer::Next() {
  RtfToken token;
  // Line ends carry no meaning in RTF; NUL and other control bytes are
  // junk that a broken writer left behind.
  while (pos_ < input_.size()) {
    const auto c = static_cast<unsigned char>(input_[pos_]);
    if (c == '\t' || c >= 0x20) break;
    ++pos_;
  }
  if (pos_ >= input_.size()) return token;
  switch (input_[pos_]) {
    case '{': ++pos_; token.kind = RtfToken::GroupStart; return token;
    case '}': ++pos_; token.kind = RtfToken::GroupEnd; return token;
    case '\\': return ReadControl();
    default: return ReadText();
  }
}

RtfToken CRtfTokenizer::ReadText() {
  const size_t start = pos_;
  while (pos_ < input_.size()) {
    const auto c = static_cast<unsigned char>(input_[pos_]);
    if (c == '{' || c == '}' || c == '\\' || (c < 0x20 && c != '\t')) break;
    ++pos_;
  }
  RtfToken token;
  token.kind = RtfToken::Text;
  token.data = input_.substr(start, pos_ - start);
  return token;
}

RtfToken CRtfTokenizer::ReadControl() {
  ++pos_;  // the backslash
  RtfToken token;
  if (pos_ >= input_.size()) return token;  // a lone backslash at the end
  const char c = input_[pos_];
  if (IsLetter(c)) return ReadWord();
  ++pos_;
  if (c == '\'') {
    const int high = pos_ < input_.size() ? HexValue(input_[pos_]) : -1;
    const int low = pos_ + 1 < input_.size() ? HexValue(input_[pos_ + 1]) : -1;
    token.kind = RtfToken::Symbol;
    token.symbol = '\'';
    if (high < 0) return token;  // no digits: nothing to decode
    if (low < 0) {               // one digit: half a byte is dropped
      ++pos_;
      return token;
    }
    token.kind = RtfToken::HexByte;
    pos_ += 2;
    token.byte = static_cast<uint8_t>(high * 16 + low);
    return token;
  }
  token.kind = RtfToken::Symbol;
  // A backslash before a line end is a paragraph mark.
  token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
  return token;
}

RtfToken CRtfTokenizer::ReadWord() {
  const size_t start = pos_;
  while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
  RtfToken token;
  token.kind = RtfToken::Word;
  token.word = input_.substr(start, std::min(pos_ - start, kMaxWordLength));
  bool negative = false;
  if (pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < input_.size() && IsDigit(input_[pos_])) {
    int64_t value = 0;
    while (pos_ < input_.size() && IsDigit(input_[pos_])) {
      value = std::min<int64_t>(value * 10 + (input_[pos_] - '0'), INT32_MAX + int64_t{1});
      ++pos_;
    }
    if (negative) value = -value;
    token.param = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    token.hasParam = true;
  }
  if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;  // the delimiter
  if (token.word == "bin" && token.hasParam) {
    // \binN: N raw bytes follow; a count past the end takes what is there.
    const size_t count = token.param > 0 ? std::min<size_t>(token.param, input_.size() - pos_) : 0;
    token.kind = RtfToken::Binary;
    token.data = input_.substr(pos_, count);
    pos_ += count;
  }
  return token;
}

}  // namespace tovrin
