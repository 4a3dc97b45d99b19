// The guard for eSpeak NG's dotted abbreviations: short ones are left as
// they are, long runs lose just the dots that keep them together, and every
// position still maps one to one. The real engine reads each guarded text.
#include <gtest/gtest.h>

#include <string>

#include "espeak_word_probe.h"
#include "speech/runtime/espeak_dotted_words.h"
#include "speech/runtime/espeak_unsafe_chars.h"
#include "speech/runtime/word_events.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

std::string Repeat(const std::string& part, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

struct GuardCase {
  const char* name;
  std::string text;      // UTF-8
  bool markup;
  std::string expected;  // what eSpeak gets
};

std::vector<GuardCase> Cases() {
  const std::string x167 = Repeat("x", 167), x60 = Repeat("x", 60);
  // "a." 100 times: a blank after every 31st pair keeps each run under 64 bytes.
  std::string chain = Repeat("a.", 100);
  for (size_t pair : {31, 62, 93}) chain[2 * pair - 1] = ' ';
  return {
      {"everyday_abbreviations", "See e.g. the U.S.A. and Mr. Smith, i.e. him, at 5 p.m. A.B. Ltd.", false,
       "See e.g. the U.S.A. and Mr. Smith, i.e. him, at 5 p.m. A.B. Ltd."},
      {"a_long_word_alone", Repeat("x", 300), false, Repeat("x", 300)},
      {"a_short_word_after_a_letter", "A." + x60, false, "A." + x60},
      {"one_letter_and_167_letters", "A." + x167, false, "A " + x167},
      {"usa_and_a_long_word", "U.S.A." + x167, false, "U.S.A " + x167},
      {"blank_before_the_dot", "A ." + x167, false, "A  " + x167},
      {"several_dots", "A.." + x167, false, "A  " + x167},
      {"dot_and_ellipsis", "A.\u2026" + x167, false, "A  " + x167},
      {"one_letter_dots_100_times", Repeat("a.", 100), false, chain},
      {"a_long_decimal_number", "3." + Repeat("1", 200), false, "3." + Repeat("1", 200)},
      {"markup_dot_entity", "<speak>A&#46;" + x167 + "</speak>", true, "<speak>A     " + x167 + "</speak>"},
      {"markup_tag_between", "<speak>A<mark name=\"m.x\"/>." + x167 + "</speak>", true,
       "<speak>A<mark name=\"m.x\"/> " + x167 + "</speak>"},
      {"markup_alias_spoken_for_its_element", "<speak><sub alias=\"A." + x167 + "\">w</sub></speak>", true,
       "<speak><sub alias=\"A " + x167 + "\">w</sub></speak>"},
      {"markup_angle_that_opens_no_tag", "<speak><1" + Repeat("a.", 100) + "/speak>", true,
       "<speak><1" + chain + "/speak>"},
      {"soft_hyphen_passed_over", "A\u00AD." + x167, false, "A\u00AD " + x167},
  };
}

TEST(EspeakDottedWordsTest, LongRunsLoseTheirDotsShortOnesStay) {
  for (const GuardCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::u16string text = testing::ToUtf16(c.text);
    const detail::EngineText engine = detail::PrepareEngineText(text, c.markup);
    EXPECT_EQ(engine.utf8, c.expected);
    // Positions are those of the text as it was.
    const detail::EngineText plain = detail::PrepareEngineText(text, false);
    EXPECT_EQ(engine.codePointToUtf16, plain.codePointToUtf16);
  }
}

TEST(EspeakDottedWordsTest, TheEngineReadsEveryGuardedText) {
  ASSERT_TRUE(probe::StartEngine());
  for (const GuardCase& c : Cases()) {
    SCOPED_TRACE(c.name);  // an unguarded text ends the whole test program here
    const detail::EngineText engine = detail::PrepareEngineText(testing::ToUtf16(c.text), c.markup);
    EXPECT_TRUE(probe::Synthesize(engine.utf8, c.markup).ok);
  }
}

TEST(EspeakUnsafeCharsTest, CharactersEspeakReadsFreedMemoryOnBecomeBlanks) {
  // U+0BFF (unassigned, Tamil block), U+0CF1 (Kannada sign), U+1180 (old Hangul vowel).
  const std::u16string text = u"a \u0BFF b \u0CF1 c \u1180 d \u0BA4 \u0915 \u4E2D";
  const detail::EngineText engine = detail::PrepareEngineText(text);
  EXPECT_EQ(engine.utf8, testing::ToUtf8(u"a   b   c   d \u0BA4 \u0915 \u4E2D"))
      << "the letters of those scripts in use stay";
  EXPECT_EQ(engine.codePointToUtf16.size(), text.size() + 1);
  for (char32_t c : {U'a', U'.', U'\u00E9', U'\u0BA4', U'\u0915', U'\u4E2D', U'\U0001F600'})
    EXPECT_FALSE(detail::IsUnsafeForEspeak(c)) << unsigned(c);
  for (char32_t c : {U'\u0558', U'\u0970', U'\u0BE6', U'\u0DFF', U'\u11FF'})
    EXPECT_TRUE(detail::IsUnsafeForEspeak(c)) << unsigned(c);
}

}  // namespace
}  // namespace tovrin::speech
