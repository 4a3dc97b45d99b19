// Sentences and pieces across every kind of line break and separator: each
// function moves forward on every mix of them, and they agree on where a
// line, a blank line and a paragraph end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/runtime/flite_text.h"
#include "speech/runtime/sentence_text.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

struct Separator {
  const char* name;
  std::u16string text;
};

const std::vector<Separator> kSeparators = {
    {"line_separator", u"\u2028"}, {"paragraph_separator", u"\u2029"}, {"next_line", u"\u0085"},
    {"vertical_tab", u"\v"},       {"form_feed", u"\f"},               {"cr", u"\r"},
    {"lf", u"\n"},                 {"crlf", u"\r\n"},                  {"no_break_space", u"\u00A0"},
};

// Texts around two separators in a row.
std::vector<std::u16string> TextsAround(const std::u16string& a, const std::u16string& b) {
  return {u"Hello." + a + b + u"World.", a + b, u"Hello" + a + b + u"World", a + u"Hello." + b,
          u"One two" + a + u"three." + b + b + u"Four"};
}

// Every piece function, from every place of the text, moves forward and
// stays in it; walking by it reaches the end.
void ExpectEveryFunctionMovesForward(const std::u16string& text) {
  for (size_t start = 0; start < text.size(); ++start) {
    for (bool first : {true, false}) {
      const size_t end = detail::FlitePieceEnd(text, start, false, first);
      EXPECT_GT(end, start) << "Flite piece from " << start;
      EXPECT_LE(end, text.size());
    }
    for (size_t minLength : {size_t(1), size_t(3)}) {
      const size_t end = detail::PieceEnd(text, start, minLength);
      EXPECT_GT(end, start) << "piece from " << start;
      EXPECT_LE(end, text.size());
    }
    const uint32_t length = detail::SentenceLengthAt(text, uint32_t(start));
    EXPECT_GT(length, 0u) << "sentence at " << start;
    EXPECT_LE(start + length, text.size());
  }
}

TEST(TextSeparatorsTest, EveryMixOfSeparatorsIsPassed) {
  for (const Separator& a : kSeparators) {
    for (const Separator& b : kSeparators) {
      for (const std::u16string& text : TextsAround(a.text, b.text)) {
        SCOPED_TRACE(std::string(a.name) + " then " + b.name + ": " + testing::ToUtf8(text));
        ExpectEveryFunctionMovesForward(text);
      }
    }
  }
}

struct BreakCase {
  const char* name;
  std::u16string text;
  uint32_t sentence;       // SentenceLengthAt(text, 0)
  size_t next;             // where the second sentence's first word is
  bool endsBeforeNext;     // EndsSentenceBefore(text, next)
  std::u16string firstPiece;  // FlitePieceEnd(text, 0, false, false)
};

TEST(TextSeparatorsTest, LinesBlankLinesAndParagraphsAgree) {
  const BreakCase cases[] = {
      {"full_stop_then_line_separator_and_lf", u"Hello.\u2028\nWorld.", 6, 8, true, u"Hello.\u2028\n"},
      {"line_separator_twice_is_a_blank_line", u"Heading\u2028\u2028Body", 7, 9, true, u"Heading\u2028\u2028"},
      {"crlf_twice_is_a_blank_line", u"Heading\r\n\r\nBody", 7, 11, true, u"Heading\r\n\r\n"},
      {"next_line_and_form_feed_blank_line", u"Heading\u0085\fBody", 7, 9, true, u"Heading\u0085\f"},
      {"paragraph_separator_ends_a_paragraph", u"Cell\u2029Next", 4, 5, true, u"Cell\u2029"},
      {"one_line_break_goes_on", u"Line one\u0085line two.", 18, 9, false, u"Line one\u0085line two."},
      {"crlf_once_goes_on", u"Line one\r\nline two.", 19, 10, false, u"Line one\r\nline two."},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::SentenceLengthAt(c.text, 0), c.sentence);
    EXPECT_EQ(detail::EndsSentenceBefore(c.text, c.next), c.endsBeforeNext);
    EXPECT_EQ(testing::ToUtf8(c.text.substr(0, detail::FlitePieceEnd(c.text, 0, false, false))),
              testing::ToUtf8(c.firstPiece));
  }
}

TEST(TextSeparatorsTest, ASentenceThatOpensWithBlanksTakesThem) {
  // A caller that asks at a blank line gets the next sentence with it, never 0.
  EXPECT_EQ(detail::SentenceLengthAt(u"Heading\n\nBody.", 7), 7u);
  EXPECT_EQ(detail::SentenceLengthAt(u"Text.\u2028\u2029 ", 5), 3u);
  EXPECT_EQ(detail::SentenceLengthAt(u"Text.", 5), 0u) << "only the end has nothing after it";
}

}  // namespace
}  // namespace tovrin::speech
