/*
 * Pins the exact text of the JSON lines for word events and of the progress bar. One table drives
 * the escaping of single strings, a second drives whole event lines, where the word is cut out of
 * UTF-16 text by position and length and then escaped. The bar needs no table and is checked by
 * direct calls.
 */
#include "cli/event_json.h"
#include "cli/progress_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrin::cli {
namespace {

struct EscapeCase {
  const char* name;
  std::string in;
  std::string out;
};

// Strings with a NUL inside are built with an explicit length, because construction from a bare
// pointer would stop at the NUL.
const EscapeCase kEscapeCases[] = {
    {"Plain", "word", "word"},
    {"Quote", "say \"hi\"", "say \\\"hi\\\""},
    {"Backslash", "a\\b", "a\\\\b"},
    {"NamedControls", "\n\r\t\b\f", "\\n\\r\\t\\b\\f"},
    {"OtherControls", std::string("\x01\x1f", 2), "\\u0001\\u001f"},
    {"Nul", std::string("a\0b", 3), "a\\u0000b"},
    {"Utf8PassesThrough", "\xE4\xBD\xA0\xE5\xA5\xBD caf\xC3\xA9", "\xE4\xBD\xA0\xE5\xA5\xBD caf\xC3\xA9"},
    {"SlashAndDelKept", "a/b\x7f", "a/b\x7f"},
};

class JsonEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscapeTest, EscapesWhatJsonRequires) { EXPECT_EQ(JsonEscape(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Table, JsonEscapeTest, testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
  const char* name;
  uint32_t pos, len;
  std::u16string text;
  std::string line;
};

// Positions count UTF-16 units: the emoji takes units 0 and 1 and the blank unit 2, so ab"c starts
// at 3. A range beyond the text shortens only the word; pos and len are printed as they came in.
const WordCase kWordCases[] = {
    {"Middle", 6, 5, u"Hello world!", R"({"ms":7,"pos":6,"len":5,"word":"world"})"},
    {"SurrogatePairCountsTwo", 3, 4, u"\U0001F600 ab\"c", R"({"ms":7,"pos":3,"len":4,"word":"ab\"c"})"},
    {"ClampedAtEnd", 4, 10, u"the end", R"({"ms":7,"pos":4,"len":10,"word":"end"})"},
    {"PastEnd", 20, 3, u"short", R"({"ms":7,"pos":20,"len":3,"word":""})"},
    {"WithLineBreak", 0, 3, u"a\r\nb", R"({"ms":7,"pos":0,"len":3,"word":"a\r\n"})"},
};

class WordEventJsonTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordEventJsonTest, OneLineWithWordFromText) {
  const WordCase& c = GetParam();
  EXPECT_EQ(WordEventJson(7, c.pos, c.len, c.text), c.line);
}

INSTANTIATE_TEST_SUITE_P(Table, WordEventJsonTest, testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Too much progress is held at 100%, and a total of 0 counts as finished.
TEST(ProgressBarLineTest, FillsByFraction) {
  EXPECT_EQ(ProgressBarLine(0, 10, 10), "\r[..........]   0%");
  EXPECT_EQ(ProgressBarLine(5, 10, 10), "\r[#####.....]  50%");
  EXPECT_EQ(ProgressBarLine(15, 10, 10), "\r[##########] 100%");
  EXPECT_EQ(ProgressBarLine(0, 0, 4), "\r[####] 100%");
}

}  // namespace
}  // namespace tovrin::cli
