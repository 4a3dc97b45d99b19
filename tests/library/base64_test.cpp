/*
 * Checks the Base64 encoder and decoder against fixed pairs, against each other on generated
 * bytes, and on malformed input. Encoded text is broken with CR LF after each full line of 76
 * characters, also when nothing follows, and the expected values depend on that. Decoding goes
 * through DecodeExact throughout, so each decoding test also checks that reading stops at the end
 * of the input.
 */
#include "library/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace tovrin {
namespace {

using namespace std::string_literals;

// Decodes from a heap block of exactly the text's size, with no terminator,
// so any read past the end is caught by the address sanitiser.
std::string DecodeExact(const std::string& text) {
  auto block = std::make_unique<char[]>(text.size());
  std::memcpy(block.get(), text.data(), text.size());
  return Base64Decode(std::string_view(block.get(), text.size()));
}

// The standard fixes the output of mt19937 for a given seed, so a failing length gives the same
// bytes on the next run and on other platforms.
std::string Bytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

std::string WithoutLineBreaks(std::string s) {
  std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
  return s;
}

struct EncodeCase {
  const char* name;
  std::string bytes;
  std::string text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class Encode : public testing::TestWithParam<EncodeCase> {};

// Each pair is checked in both directions, so a case added here must hold the exact text the
// encoder gives, line breaks included.
TEST_P(Encode, GivesTheStoredText) {
  EXPECT_EQ(Base64Encode(GetParam().bytes), GetParam().text);
  EXPECT_EQ(DecodeExact(GetParam().text), GetParam().bytes);
}

// One full line: "YWJj" 19 times is 76 characters and stands for 57 bytes of "abc" repeated.
const std::string k76 = "YWJj" + [] {
  std::string s;
  for (int i = 0; i < 18; ++i) s += "YWJj";
  return s;
}();
std::string Abc(int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "abc";
  return s;
}

// The lengths around 57 show where the break falls: 57 bytes end in CR LF with nothing after it,
// while 58 bytes put "YQ==" on a second line. The s suffix on highBytes keeps the bytes from the
// NUL on, which a plain literal would lose.
INSTANTIATE_TEST_SUITE_P(
    Cases, Encode,
    testing::Values(EncodeCase{"empty", "", ""}, EncodeCase{"abc", "abc", "YWJj"},
                    EncodeCase{"f", "f", "Zg=="}, EncodeCase{"fo", "fo", "Zm8="},
                    EncodeCase{"foo", "foo", "Zm9v"}, EncodeCase{"foob", "foob", "Zm9vYg=="},
                    EncodeCase{"fooba", "fooba", "Zm9vYmE="},
                    EncodeCase{"foobar", "foobar", "Zm9vYmFy"},
                    EncodeCase{"highBytes", "\xff\xfe\x00\x80"s, "//4AgA=="},
                    EncodeCase{"fullLine57", Abc(19), k76 + "\r\n"},
                    EncodeCase{"line58", Abc(19) + "a", k76 + "\r\nYQ=="},
                    EncodeCase{"line59", Abc(19) + "ab", k76 + "\r\nYWI="},
                    EncodeCase{"twoLines114", Abc(38), k76 + "\r\n" + k76 + "\r\n"},
                    EncodeCase{"chinese", "中文", "5Lit5paH"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lengths just below, at and above one and two full lines, and one long one: 1000 bytes give 17
// breaks and 1002 / 3 * 4 = 1336 characters without them.
TEST(Base64, LineBreaksFollowEveryNineteenFullGroups) {
  for (size_t n : {56u, 57u, 58u, 113u, 114u, 115u, 1000u}) {
    const std::string text = Base64Encode(Bytes(n, 7));
    size_t breaks = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) {
      ++breaks;
      // A line is 76 characters and its break 2, so each break must end at a multiple of 78: the
      // first starts at 76, the second at 154.
      EXPECT_EQ((p + 2) % 78, 0u) << n;
    }
    EXPECT_EQ(breaks, n / 57) << n;
    EXPECT_EQ(WithoutLineBreaks(text).size(), (n + 2) / 3 * 4) << n;
  }
}

TEST(Base64, EveryLengthAndByteValueRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(DecodeExact(Base64Encode(all)), all);
  // Covers each remainder modulo 3, and so each kind of padding, with up to four line breaks in
  // the text (240 / 57).
  for (size_t n = 0; n <= 240; ++n) {
    const std::string bytes = Bytes(n, static_cast<unsigned>(n));
    ASSERT_EQ(DecodeExact(Base64Encode(bytes)), bytes) << n;
  }
}

struct DecodeCase {
  const char* name;
  std::string text;
  std::string bytes;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsOnlyItsInput) { EXPECT_EQ(DecodeExact(GetParam().text), GetParam().bytes); }

// A group cut short yields the whole bytes its bits hold: "YWI" has 18 bits and gives two bytes,
// "YQ" has 12 and gives one, a lone "Y" has 6 and gives none. Characters outside the alphabet are
// skipped even inside a group, but padding ends the value, so the "YWJj" after "YQ==" is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    testing::Values(DecodeCase{"trailingLineBreak", "YWJj\r\n", "abc"},
                    DecodeCase{"breakInsideGroup", "YW\r\nJj", "abc"},
                    DecodeCase{"loneLf", "YWJj\nYWJj", "abcabc"},
                    DecodeCase{"shortGroupOfThree", "YWI", "ab"},
                    DecodeCase{"shortGroupOfTwo", "YQ", "a"},
                    DecodeCase{"loneCharacter", "YWJjY", "abc"},
                    DecodeCase{"onlyPadding", "====", ""},
                    DecodeCase{"foreignCharactersSkipped", " YW*J\tj!", "abc"},
                    DecodeCase{"paddingEndsTheValue", "YQ==YWJj", "a"},
                    DecodeCase{"nulSkipped", "YW\0Jj"s, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
