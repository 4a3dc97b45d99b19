// Case folding of ASCII letters, used for INI names, voice names and voice preferences.
#include "core/ascii_case.h"

#include <gtest/gtest.h>

#include "core/text_codec.h"

namespace tovrin {
namespace {

struct CaseCompare {
  const char* name;
  const char* a;
  const char* b;
  bool equal;
};

const CaseCompare kCompareCases[] = {
    {"Same", "English (America)", "English (America)", true},
    {"AsciiCaseIgnored", "english (AMERICA)", "English (America)", true},
    {"NonAsciiCaseCounts", "\u00C9cole", "\u00E9cole", false},
    {"PrefixIsNotEqual", "English", "English (America)", false},
    {"TrailingBlankCounts", "English ", "English", false},
    {"BracketsAreNotLetters", "[", "{", false},  // '[' | 0x20 is '{'
    {"BothEmpty", "", "", true},
};

class EqualsIgnoringAsciiCaseTest : public testing::TestWithParam<CaseCompare> {};

TEST_P(EqualsIgnoringAsciiCaseTest, ComparesWholeTextsInBothForms) {
  const CaseCompare& c = GetParam();
  EXPECT_EQ(EqualsIgnoringAsciiCase(std::string_view(c.a), std::string_view(c.b)), c.equal);
  EXPECT_EQ(EqualsIgnoringAsciiCase(std::u16string_view(Utf8ToUtf16(c.a)), std::u16string_view(Utf8ToUtf16(c.b))),
            c.equal);
}

INSTANTIATE_TEST_SUITE_P(Table, EqualsIgnoringAsciiCaseTest, testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiLowerCopyTest, LeavesMultiByteCharactersAlone) {
  // "É" is C3 89 in UTF-8; neither byte may change, nor may Chinese text.
  EXPECT_EQ(AsciiLowerCopy("VW Anna \u00C9 \u5FAE\u8F6F"), "vw anna \u00C9 \u5FAE\u8F6F");
}

}  // namespace
}  // namespace tovrin
