#include "documents/utf16_shape.h"

#include <cstddef>

namespace tovrin {
namespace {

constexpr size_t kSample = 1 << 16;

char16_t Unit(std::string_view bytes, size_t i, bool littleEndian) {
  const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
  const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
  return static_cast<char16_t>(hi << 8 | lo);
}

bool IsEastAsian(char16_t u) {
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3000 && u <= 0x30FF) ||
         (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Reads as text: no NUL units, control codes in at most one unit of a
// hundred, surrogates only in pairs, no non-characters.
bool ReadsAsText(std::string_view sample, bool littleEndian) {
  size_t controls = 0;
  const size_t units = sample.size() / 2;
  for (size_t k = 0; k < units; ++k) {
    const char16_t u = Unit(sample, 2 * k, littleEndian);
    if (u == 0 || u == 0xFFFE || u == 0xFFFF) return false;
    if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') ++controls;
    if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a low half without its high one
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 >= units) break;  // cut by the sample's end
      const char16_t next = Unit(sample, 2 * k + 2, littleEndian);
      if (next < 0xDC00 || next > 0xDFFF) return false;
      ++k;
    }
  }
  return controls * 100 <= units;
}

bool IsAsciiByte(unsigned char b) { return b >= 0x20 && b < 0x7F; }

bool IsLikely(char16_t u) {
  return IsEastAsian(u) || (u >= 0x20 && u < 0x7F) || u == u'\n' || u == u'\r' || u == u'\t';
}

struct Shares {
  double likely = 0;      // units that are CJK, kana, Hangul, ASCII or white space
  double asciiPairs = 0;  // units made of two printable ASCII bytes
};

Shares Measure(std::string_view sample, bool littleEndian) {
  const size_t units = sample.size() / 2;
  size_t likely = 0, asciiPairs = 0;
  for (size_t k = 0; k < units; ++k) {
    likely += IsLikely(Unit(sample, 2 * k, littleEndian));
    asciiPairs += IsAsciiByte(sample[2 * k]) && IsAsciiByte(sample[2 * k + 1]);
  }
  return units ? Shares{double(likely) / double(units), double(asciiPairs) / double(units)} : Shares{};
}

std::string_view Sample(std::string_view bytes) {
  const std::string_view sample = bytes.substr(0, kSample);
  return sample.substr(0, sample.size() & ~size_t(1));
}

const char* Name(bool littleEndian) { return littleEndian ? "UTF-16LE" : "UTF-16BE"; }

}  // namespace

const char* Utf16ByZeroBytes(std::string_view bytes) {
  const std::string_view sample = Sample(bytes);
  size_t zeros[2] = {0, 0};  // at even and at odd offsets
  for (size_t i = 0; i < sample.size(); ++i) zeros[i % 2] += sample[i] == 0;
  const size_t units = sample.size() / 2;
  // Little-endian text has its zero high bytes at odd offsets.
  for (const bool littleEndian : {true, false}) {
    const size_t high = zeros[littleEndian ? 1 : 0];
    const size_t low = zeros[littleEndian ? 0 : 1];
    if (high * 4 >= units && low * 20 <= high && high > 0 && ReadsAsText(sample, littleEndian))
      return Name(littleEndian);
  }
  return nullptr;
}

const char* Utf16ByCharacters(std::string_view bytes) {
  const std::string_view sample = Sample(bytes);
  if (sample.size() < 8) return nullptr;
  for (const bool littleEndian : {true, false}) {
    const Shares right = Measure(sample, littleEndian);
    const Shares wrong = Measure(sample, !littleEndian);
    if (right.likely >= 0.95 && wrong.likely < 0.8 && right.asciiPairs < 0.5 && ReadsAsText(sample, littleEndian))
      return Name(littleEndian);
  }
  return nullptr;
}

}  // namespace tovrin
