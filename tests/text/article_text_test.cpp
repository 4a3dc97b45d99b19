/*
 * Table-driven tests of two steps that belong together: LineBreakOf finds which line break an
 * article uses, and ArticleText writes raw UTF-16 text out as UTF-8 with that break. Each table
 * row becomes a test named after its first field.
 */
#include "text/article_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tovrin {
namespace {

struct BreakCase {
  const char* name;
  std::string text;
  LineBreak expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// One CRLF anywhere decides for CrLf, even after a bare LF. A lone CR does not count, and text
// without breaks falls back to Lf.
const BreakCase kBreaks[] = {
    {"empty", "", LineBreak::Lf},
    {"one_line", "One line.", LineBreak::Lf},
    {"lf", "a\nb", LineBreak::Lf},
    {"crlf", "第一段。\r\n第二段。", LineBreak::CrLf},
    {"crlf_after_lf", "a\nb\r\nc", LineBreak::CrLf},
    {"lone_cr", "a\rb", LineBreak::Lf},
};

class LineBreakOfTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakOfTest, FindsTheArticlesLineBreak) {
  EXPECT_EQ(LineBreakOf(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBreakOfTest, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  std::u16string raw;
  LineBreak lineBreak;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Both Unicode separators and both frame marks turn into the chosen break, while no-break spaces,
// tabs and outer blanks must survive unchanged.
const TextCase kTexts[] = {
    {"paragraphs_as_lf", u"第一段。\u2029Second.", LineBreak::Lf, "第一段。\nSecond."},
    {"paragraphs_as_crlf", u"第一段。\u2029Second.\u2029", LineBreak::CrLf,
     "第一段。\r\nSecond.\r\n"},
    {"line_separator", u"a\u2028b", LineBreak::CrLf, "a\r\nb"},
    {"frame_marks", u"\uFDD0cell\uFDD1", LineBreak::Lf, "\ncell\n"},
    {"nbsp_and_tab_kept", u"a\u00A0b\tc", LineBreak::Lf, "a\u00A0b\tc"},
    {"blanks_kept", u"  lead and trail  ", LineBreak::Lf, "  lead and trail  "},
    {"empty", u"", LineBreak::CrLf, ""},
};

class ArticleTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ArticleTextTest, GivesTheTextWithTheArticlesLineBreaks) {
  EXPECT_EQ(ArticleText(GetParam().raw, GetParam().lineBreak), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ArticleTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
