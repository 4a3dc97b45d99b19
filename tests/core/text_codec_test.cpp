#include "core/text_codec.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

TEST(TextCodec, RoundTripsAcrossPlanes) {
  const std::string text = "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80!";
  const std::u16string wide = Utf8ToUtf16(text);
  // é, curly quotes and 中文 are one unit each; the emoji is a surrogate pair.
  EXPECT_EQ(wide.size(), 4u + 1 + 8 + 1 + 2 + 1 + 2 + 1);
  EXPECT_EQ(wide[wide.size() - 3], 0xD83D);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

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
  EXPECT_FALSE(Cp936ToUtf8("\xD6").has_value());  // a lead byte alone
  EXPECT_FALSE(Utf8ToCp936("\xF0\x9F\x98\x80").has_value());  // emoji has no GBK form
}

}  // namespace
}  // namespace tovrin
