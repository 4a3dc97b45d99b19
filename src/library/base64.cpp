#include "library/base64.h"

#include <array>

namespace tovrin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 19;  // 76 characters

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
  std::array<int, 256> values{};
  values.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

unsigned Byte(std::string_view bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

void AppendFullGroup(std::string& out, unsigned b0, unsigned b1, unsigned b2) {
  out += kAlphabet[b0 >> 2];
  out += kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
  out += kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)];
  out += kAlphabet[b2 & 0x3F];
}

void AppendTail(std::string& out, std::string_view tail) {
  if (tail.empty()) return;
  const unsigned b0 = Byte(tail, 0);
  const unsigned b1 = tail.size() > 1 ? Byte(tail, 1) : 0;
  out += kAlphabet[b0 >> 2];
  out += kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
  out += tail.size() > 1 ? kAlphabet[(b1 & 0x0F) << 2] : '=';
  out += '=';
}

// Turns 2 to 4 six-bit values into 1 to 3 bytes.
void AppendBytes(std::string& out, const int* sextets, int count) {
  const unsigned bits = (unsigned(sextets[0]) << 18) | (unsigned(sextets[1]) << 12) |
                        (count > 2 ? unsigned(sextets[2]) << 6 : 0u) |
                        (count > 3 ? unsigned(sextets[3]) : 0u);
  out += static_cast<char>(bits >> 16);
  if (count > 2) out += static_cast<char>((bits >> 8) & 0xFF);
  if (count > 3) out += static_cast<char>(bits & 0xFF);
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 * 2 + 4);
  const size_t full = bytes.size() / 3;
  for (size_t g = 0; g < full; ++g) {
    AppendFullGroup(out, Byte(bytes, 3 * g), Byte(bytes, 3 * g + 1), Byte(bytes, 3 * g + 2));
    if ((g + 1) % kGroupsPerLine == 0) out += "\r\n";
  }
  AppendTail(out, bytes.substr(full * 3));
  return out;
}

// Characters outside the alphabet (line breaks, blanks, anything else) are
// skipped; the first "=" ends the value. A final group of two or three
// characters gives one or two bytes; a lone final character carries less
// than a byte and gives none.
std::string Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  int sextets[4];
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    const int value = kValues[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet) continue;
    sextets[count++] = value;
    if (count == 4) {
      AppendBytes(out, sextets, 4);
      count = 0;
    }
  }
  if (count >= 2) AppendBytes(out, sextets, count);
  return out;
}

}  // namespace tovrin
