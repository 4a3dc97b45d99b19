// Flite's text: the ASCII it reads, where pieces end, and its words matched
// to the reader's words.
#include <gtest/gtest.h>

#include "speech/runtime/flite_text.h"
#include "speech/runtime/flite_words.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

// ascii is the exact expected output, blanks included, since their number shows how each character
// or tag was replaced.
struct AsciiCase {
  const char* name;
  const char* text;
  bool markup;
  const char* ascii;
};

TEST(FliteTextTest, TextBecomesAsciiWithEveryByteMappedBack) {
  // A Chinese character or an emoji becomes one blank, and so does a whole tag or an unknown
  // entity, while a known one becomes its character. Chinese punctuation becomes its ASCII form
  // with a blank after it, even at the end of the text.
  const AsciiCase cases[] = {
      {"plain", "Hello, world.", false, "Hello, world."},
      {"accents", "Café naïve Zürich Łódź", false, "Cafe naive Zurich Lodz"},
      {"quotes_and_dashes", "“Hi” ‘x’ a—b c–d…", false, "\"Hi\" 'x' a-b c-d."},
      {"chinese_and_emoji", "Read 中文 😀, 你好。", false, "Read     ,   . "},
      {"chinese_punctuation_spaced", "Hi。There，you！", false, "Hi. There, you! "},
      {"text_box_markers", "a\u00a0b\ufffcc\u2029d", false, "a b c\nd"},
      {"markup", "<speak>It&apos;s <b>big</b> &amp; more</speak>", true, " It's  big  & more "},
      {"unknown_entity", "<speak>a &nbsp; b</speak>", true, " a   b "},
  };
  for (const AsciiCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text = testing::ToUtf16(c.text);
    const detail::EngineText out = detail::PrepareFliteText(text, c.markup);
    EXPECT_EQ(out.utf8, c.ascii);
    // The map has one entry per output byte and one more for the end, which lets a span that
    // reaches the last byte find where it stops.
    ASSERT_EQ(out.codePointToUtf16.size(), out.utf8.size() + 1);
    EXPECT_EQ(out.codePointToUtf16.back(), text.size());
    // Source positions may repeat, as where one character yields two bytes, but must not go
    // backwards.
    for (size_t i = 1; i < out.codePointToUtf16.size(); ++i) EXPECT_GE(out.codePointToUtf16[i], out.codePointToUtf16[i - 1]);
  }
  // A word after a surrogate pair maps back to its UTF-16 place.
  const std::u16string text = u"\U0001F600 word";
  // The emoji takes two UTF-16 units but becomes one blank. Engine positions count from 1, so
  // "word" is at 3 in the output; in the source it starts at offset 3, after two units and a
  // blank.
  const detail::EngineText out = detail::PrepareFliteText(text, false);
  EXPECT_EQ(detail::MapEngineSpan(out, 3, 4), (detail::TextSpan{3, 4}));
}

// A null piece marks the generated long sentence, which is checked by its ending and length
// instead of its full text.
struct PieceCase {
  const char* name;
  const char* text;
  bool first;
  const char* piece;  // the first piece, blanks after it included
};

TEST(FliteTextTest, PiecesAreSentencesAndAQuickFirstPiece) {
  // The single comma follows the 101st word: 100 words of 5 characters and "word, " with 6 put the
  // end of that clause at 506, while the sentence runs on past 1500.
  const std::string longSentence = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += i == 100 ? "word, " : "word ";
    return s + "end. Next.";
  }();
  // With first set, a piece may end sooner than its sentence, at a clause or after twelve words,
  // so that speech can start early. A short first sentence still goes whole.
  const PieceCase cases[] = {
      {"one_sentence_each", "First one. Second one.", false, "First one. "},
      {"question_with_quote", "Is it \"so?\" Yes.", false, "Is it \"so?\" "},
      {"blank_line", "A heading\n\nThe text.", false, "A heading\n\n"},
      {"first_piece_at_a_clause", "When the rain came, the old man in the boat went home at last. Then.", true,
       "When the rain came, "},
      {"first_piece_after_twelve_words",
       "one two three four five six seven eight nine ten eleven twelve thirteen fourteen.", true,
       "one two three four five six seven eight nine ten eleven twelve "},
      {"short_first_sentence_whole", "Hello there. More text follows here.", true, "Hello there. "},
      {"chinese_full_stop", "Our new school\u3002The first day.", false, "Our new school\u3002"},
      {"long_sentence_at_its_last_clause", longSentence.c_str(), false, nullptr},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text = testing::ToUtf16(c.text);
    const size_t end = detail::FlitePieceEnd(text, 0, false, c.first);
    if (c.piece) {
      EXPECT_EQ(testing::ToUtf8(text.substr(0, end)), c.piece);
    } else {
      // The comma occurs once, so this ending fixes the cut at 506, within the 600 checked next.
      EXPECT_EQ(testing::ToUtf8(text.substr(end - 6, 6)), "word, ");
      EXPECT_LE(end, 600u);
    }
  }
  // 24 is the full length of the string: the sentence end inside and the request for a quick first
  // piece are both passed over for markup.
  EXPECT_EQ(detail::FlitePieceEnd(u"<speak>One. Two.</speak>", 0, true, true), 24u) << "markup goes whole";
}

// tokens imitate what Flite reports, each with its spoken words and their samples; words lists the
// reader's words with the sample each should take.
struct MatchCase {
  const char* name;
  const char* text;
  std::vector<detail::FliteToken> tokens;
  std::vector<std::pair<std::string, uint64_t>> words;  // the marked text and its sample
};

TEST(FliteWordsTest, ReaderWordsTakeTheTimesOfTheirSpokenWords) {
  using T = detail::FliteToken;
  // A reader word takes the sample of the first spoken word that belongs to it: "5.50" gets 3 from
  // "five", and "dollars" and "fifty" add no marks. Spoken symbols, tokens without words and
  // tokens not found in the text are passed over without losing the words after them. Where a
  // later word reports an earlier sample, 3 after 9, it is raised to 9 so that times never fall.
  const MatchCase cases[] = {
      {"plain", "Pay now.", {T{"Pay", {{"pay", 10}}}, T{"now", {{"now", 20}}, true}},
       {{"Pay", 10}, {"now", 20}}},
      {"apostrophe_and_hyphen", "A don't-care",
       {T{"A", {{"a", 5}}}, T{"don't-care", {{"dont", 10}, {"care", 30}}}},
       {{"A", 5}, {"don't", 10}, {"care", 30}}},
      {"letters_of_an_abbreviation", "the U.S.A.", {T{"the", {{"the", 1}}}, T{"U.S.A", {{"u", 2}, {"s", 3}, {"_a", 4}}}},
       {{"the", 1}, {"U", 2}, {"S", 3}, {"A", 4}}},
      {"numbers_said_in_words", "at 10:30", {T{"at", {{"at", 1}}}, T{"10:30", {{"ten", 5}, {"thirty", 9}}}},
       {{"at", 1}, {"10", 5}, {"30", 9}}},
      {"one_number_many_words", "$5.50 now", {T{"$5.50", {{"five", 3}, {"dollars", 4}, {"fifty", 5}}}, T{"now", {{"now", 8}}}},
       {{"5.50", 3}, {"now", 8}}},
      {"symbol_words_passed_over", "#1 x/y", {T{"#1", {{"#", 2}, {"one", 4}}}, T{"x/y", {{"x", 6}, {"/", 7}, {"y", 8}}}},
       {{"1", 4}, {"x", 6}, {"y", 8}}},
      {"token_without_words", "a -- b", {T{"a", {{"a", 1}}}, T{"--", {}}, T{"b", {{"b", 3}}}},
       {{"a", 1}, {"b", 3}}},
      {"token_not_in_the_text", "a b", {T{"a", {{"a", 1}}}, T{"zzz", {{"zzz", 2}}}, T{"b", {{"b", 3}}}},
       {{"a", 1}, {"b", 3}}},
      {"times_never_go_back", "a b", {T{"a", {{"a", 9}}}, T{"b", {{"b", 3}}}}, {{"a", 9}, {"b", 9}}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, uint64_t>> got;
    // The last argument says that a sentence is already open. With at most one full stop here, at
    // the end of the text, no mark may open another.
    for (const detail::FliteMark& m : detail::MatchFliteWords(c.text, c.tokens, true)) {
      EXPECT_FALSE(m.sentence);
      got.emplace_back(std::string(c.text).substr(m.pos, m.len), m.sample);
    }
    EXPECT_EQ(got, c.words);
  }
}

// The flag on "One" ends its sentence, so "Two" at offset 5 opens the next in both runs. Offset 0
// is marked only when the text does not continue an open sentence, which keeps a sentence split
// into pieces from being announced twice.
TEST(FliteWordsTest, SentencesOpenAtTheFirstTokenAndAfterAFullStop) {
  using T = detail::FliteToken;
  const std::vector<T> tokens{T{"One", {{"one", 1}}, true}, T{"Two", {{"two", 5}}}, T{"three", {{"three", 7}}}};
  std::vector<uint32_t> opened, continued;
  for (const auto& m : detail::MatchFliteWords("One. Two three", tokens, false))
    if (m.sentence) opened.push_back(m.pos);
  for (const auto& m : detail::MatchFliteWords("One. Two three", tokens, true))
    if (m.sentence) continued.push_back(m.pos);
  EXPECT_EQ(opened, (std::vector<uint32_t>{0, 5}));
  EXPECT_EQ(continued, (std::vector<uint32_t>{5}));
}

}  // namespace
}  // namespace tovrin::speech
