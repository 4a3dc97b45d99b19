// Entry data made readable: field layouts and the markup of each type.
#include "dictionary/stardict_entry.h"

#include <gtest/gtest.h>

#include "dictionary/markup_text.h"

namespace tovrin::dictionary {
namespace {

using namespace std::string_literals;

struct EntryCase {
  const char* name;
  std::string sequence;  // sametypesequence, empty when each field carries its type
  std::string data;
  std::string text;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// Literals with a NUL inside need the s suffix, or the string would end at that NUL. A W field is
// preceded by a four-byte big-endian size unless it is the last of a sequence: \0\0\0\3 covers
// "abc", and the t field starts right after it. A last text field may lack its NUL. The byte 0xFF
// comes out as the three bytes of U+FFFD.
const EntryCase kEntries[] = {
    {"PlainMeaning", "m", "苹果", "苹果"},
    {"MeaningWithSurroundingBlankLines", "m", "\n\n 苹果 \n\n\n n. 水果\n", "苹果\n\nn. 水果"},
    {"PhoneticsThenMeaning", "tm", "ˈæpl\0苹果"s, "[ˈæpl]\n苹果"},
    {"ChineseYinbiao", "y", "píng guǒ", "píng guǒ"},
    {"Xdxf", "x", "<k>apple</k>\n<tr>ˈæpl</tr>\n<dtrn>苹果 &amp; 苹果树</dtrn>", "apple\nˈæpl\n苹果 & 苹果树"},
    {"Html", "h", "<p>苹果&nbsp;&lt;水果&gt;</p>\n<br/>   <b>n.</b>   apple &#x82F9;&#26524;", "苹果 <水果>\n\nn. apple 苹果"},
    {"HtmlScriptStyleAndComments", "h", "<style>p{}</style>a<!-- hidden -->b<SCRIPT>x<y</Script>c", "abc"},
    {"HtmlLessThanInText", "h", "1 < 2 and a&b", "1 < 2 and a&b"},
    {"PangoMarkup", "g", "<span foreground=\"blue\">apple</span>\n<i>n.</i> 苹果", "apple\nn. 苹果"},
    {"KingsoftXml", "k", "<CK><DX>n.</DX><JX>苹果</JX></CK>", "n.苹果"},
    {"TypedFieldsWithBinaryBetween", "", "m苹果\0W\0\0\0\3abct音\0"s, "苹果\n[音]"},
    {"TypedLastFieldWithoutNul", "", "m苹果"s, "苹果"},
    {"SequenceWithBinaryFirst", "Wm", "\0\0\0\2ab苹果"s, "苹果"},
    {"SoundOnly", "W", "RIFF....", ""},
    {"WordNetAndResourceTypesLeftOut", "nr", "data\0img:a.png"s, ""},
    {"LocaleTextNotUtf8", "l", "\xb9\xfb", ""},
    {"LocaleTextThatIsUtf8", "l", "苹果", "苹果"},
    {"InvalidUtf8Shown", "m", "ab\xff" "c", "ab\xEF\xBF\xBD" "c"},
};

class EntryTextOf : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryTextOf, ShowsTheTextFields) {
  std::vector<EntryField> fields;
  // An assertion, so that a failed split ends the case before its fields are compared as text.
  ASSERT_TRUE(SplitEntryFields(GetParam().data, GetParam().sequence, fields));
  EXPECT_EQ(dictionary::EntryText(fields), GetParam().text);
}

// The case names become part of the test names, so they must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, EntryTextOf, testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryFields, MalformedDataIsRefused) {
  struct Case {
    const char* name;
    std::string sequence, data;
  };
  // In turn: size 9 with 2 bytes left, two of the four size bytes, a type byte of 1 that is no
  // letter, and size 256 with 2 bytes left.
  const Case cases[] = {{"SizePastTheEnd", "", "W\0\0\0\x09" "ab"s},
                        {"SizeCutShort", "", "W\0\0"s},
                        {"NoTypeLetter", "", "\x01" "abc"s},
                        {"SequenceSizePastTheEnd", "Wm", "\0\0\1\0ab"s}};
  std::vector<EntryField> fields;
  for (const Case& c : cases) EXPECT_FALSE(SplitEntryFields(c.data, c.sequence, fields)) << c.name;
}

TEST(MarkupText, HugeInputsOfUnclosedMarksStayLinear) {
  // Quadratic scanning would take minutes here.
  const std::string opens(2 << 20, '<'), amps(2 << 20, '&');
  // No mark is ever closed, so each character must come out as plain text and the size stays the
  // same, 2097152.
  EXPECT_EQ(MarkupToText(opens, Markup::Html).size(), opens.size());
  EXPECT_EQ(MarkupToText(amps, Markup::Xml).size(), amps.size());
  std::string scripts;
  // Here each element is closed. Its content is dropped with its tags, leaving one y per round.
  for (int i = 0; i < 20000; ++i) scripts += "<script>x</script>y";
  EXPECT_EQ(MarkupToText(scripts, Markup::Html), std::string(20000, 'y'));
}

TEST(MarkupText, CharacterReferences) {
  // The argument is what stands between & and ;. An empty result means that it names no character.
  EXPECT_EQ(DecodeCharacterReference("amp"), "&");
  EXPECT_EQ(DecodeCharacterReference("#39"), "'");
  EXPECT_EQ(DecodeCharacterReference("#x4E2D"), "中");
  EXPECT_EQ(DecodeCharacterReference("#xD800"), "") << "a lone surrogate is no character";
  // 1114112 is 0x110000, one past the last Unicode code point.
  EXPECT_EQ(DecodeCharacterReference("#1114112"), "");
  EXPECT_EQ(DecodeCharacterReference("bogus"), "");
}

}  // namespace
}  // namespace tovrin::dictionary
