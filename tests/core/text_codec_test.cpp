/*
 * Converts short byte strings between UTF-8, UTF-16 and legacy encodings and compares the exact
 * results. Two policies for bad input are checked side by side: the strict functions return no
 * value, while the others put U+FFFD, the bytes EF BF BD, in place of what they cannot read and go
 * on. The decoder chosen by code page number is tested for its tables, its recovery and its reuse
 * over several pieces.
 */
#include "core/text_codec.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

TEST(TextCodec, RoundTripsAcrossPlanes) {
  const std::string text = "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80!";
  const std::u16string wide = Utf8ToUtf16(text);
  // é, curly quotes and 中文 are one unit each; the emoji is a surrogate pair.
  EXPECT_EQ(wide.size(), 4u + 1 + 8 + 1 + 2 + 1 + 2 + 1);
  // Third from the end, before the low surrogate and the exclamation mark: U+1F600 less 0x10000 is
  // 0xF600, whose upper ten bits, 0x3D, added to 0xD800 give 0xD83D.
  EXPECT_EQ(wide[wide.size() - 3], 0xD83D);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

// Each bad byte costs one unit: the truncated case is one letter plus two replacements, so 3.
// Overlong forms and encoded surrogates count as invalid although their bit patterns look well
// formed.
TEST(TextCodec, InvalidUtf8IsDetectedAndReplacedPerByte) {
  struct Case { const char* name; std::string bytes; bool valid; size_t units; };
  const Case cases[] = {
      {"ascii", "abc", true, 3},
      {"gbk bytes", "\xD6\xD0\xCE\xC4", false, 4},
      {"truncated at end", "a\xE4\xB8", false, 3},
      {"overlong slash", "\xC0\xAF", false, 2},
      {"surrogate encoded", "\xED\xA0\x80", false, 3},
      {"empty", "", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
    EXPECT_EQ(Utf8ToUtf16(c.bytes).size(), c.units) << c.name;
  }
}

TEST(TextCodec, UnpairedSurrogateBecomesReplacement) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(TextCodec, Cp936BothWays) {
  const std::string gbk = "\xD6\xD0\xCE\xC4";  // 中文
  EXPECT_EQ(Cp936ToUtf8(gbk).value(), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(Utf8ToCp936("\xE4\xB8\xAD\xE6\x96\x87").value(), gbk);
  // The strict conversion refuses the whole text for a lone lead byte, where CodePageDecoder would
  // write a replacement.
  EXPECT_FALSE(Cp936ToUtf8("\xD6").has_value());  // a lead byte alone
  EXPECT_FALSE(Utf8ToCp936("\xF0\x9F\x98\x80").has_value());  // emoji has no GBK form
}

TEST(TextCodec, CodePageDecoderReadsEachTable) {
  struct Case { int codePage; std::string bytes; std::string utf8; };
  const Case cases[] = {
      {936, "\xD6\xD0", "中"},     {950, "\xA4\xA4", "中"},   {932, "\x93\xFA", "日"},
      {949, "\xC7\xD1", "한"},     {1250, "\x9E", "ž"},       {1251, "\xC6", "Ж"},
      {1252, "\x80", "€"},         {1253, "\xE1", "α"},       {1254, "\xDD", "İ"},
      {1255, "\xF9", "ש"},         {1256, "\xC7", "ا"},       {1257, "\xC0", "Ą"},
      {1258, "\xD0", "Đ"},         {437, "\x82", "é"},        {874, "\xA1", "ก"},
      {10000, "\x8E", "é"},        {10007, "\x80", "А"},      {65001, "\xC3\xA9", "é"},
  };
  for (const Case& c : cases) {
    CodePageDecoder decoder(c.codePage);
    EXPECT_EQ(decoder.codePage(), c.codePage);
    std::string out;
    // AppendUtf8 adds to the string it is given, so each case needs a fresh one.
    decoder.AppendUtf8(c.bytes, out);
    EXPECT_EQ(out, c.utf8) << c.codePage;
  }
}

TEST(TextCodec, CodePageDecoderGoesOnAfterBadBytes) {
  struct Case { const char* name; int codePage; std::string bytes; std::string utf8; };
  // A bad lead byte must not swallow the space after it. In 1258 a vowel may be followed by a
  // combining mark, so a final one must still come out when no more bytes follow. Literals are
  // split before "b" because it would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"lead byte before a space", 936, "\xD6 a", "\xEF\xBF\xBD a"},
      {"lead byte at the end", 936, "a\xD6", "a\xEF\xBF\xBD"},
      {"byte without a character", 1253, "a\xAA" "b", "a\xEF\xBF\xBD" "b"},
      {"last letter of a combining table", 1258, "ab\xE0", "abà"},
      {"unknown code page reads as 1252", 4242, "\xE9", "é"},
      {"UTF-8 past U+10FFFF", 65001, "\xF4\x90\x80\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
      {"UTF-8 surrogate", 65001, "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    CodePageDecoder decoder(c.codePage);
    std::string out;
    decoder.AppendUtf8(c.bytes, out);
    EXPECT_EQ(out, c.utf8) << c.name;
  }
  // The decoder reports the code page it really uses, not the unknown number it was given.
  EXPECT_EQ(CodePageDecoder(4242).codePage(), 1252);
}

TEST(TextCodec, CodePageDecoderServesManyPieces) {
  CodePageDecoder decoder(936);
  std::string out;
  decoder.AppendUtf8("\xD6", out);  // a piece that ends inside a character
  // Nothing is carried over between calls: the first D6 has already become a replacement, so this
  // D6 pairs with D0 instead of completing the earlier one.
  decoder.AppendUtf8("\xD6\xD0", out);
  EXPECT_EQ(out, "\xEF\xBF\xBD中");
}

TEST(TextCodec, DecodesByIconvName) {
  struct Case { const char* name; const char* encoding; std::string bytes; std::optional<std::string> strict; std::optional<std::string> forgiving; };
  // A bad byte separates the two functions, but an unknown encoding name gives no value from
  // either. The UTF-16LE bytes need an explicit length, since a plain literal would end at its
  // first zero byte.
  const Case cases[] = {
      {"GB18030", "GB18030", "\xD6\xD0\xCE\xC4", "中文", "中文"},
      {"KOI8-R", "KOI8-R", "\xF0\xD2\xC9", "При", "При"},
      {"UTF-16LE", "UTF-16LE", std::string("h\0i\0", 4), "hi", "hi"},
      {"a bad byte", "GB18030", "a\xFF" "b", std::nullopt, "a\xEF\xBF\xBD" "b"},
      {"unknown encoding", "NO-SUCH-CHARSET", "abc", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.bytes, c.encoding), c.strict) << c.name;
    EXPECT_EQ(ToUtf8Forgiving(c.bytes, c.encoding), c.forgiving) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
