// Reader words, the engine's copy of the text and the repair's own rules.
#include <gtest/gtest.h>

#include "speech/runtime/word_events.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

using detail::RepairedWord;
using detail::TextSpan;
using testing::ToUtf16;
using testing::WordTexts;

// One row of the reader word table. The expected words are UTF-8 slices of the source text itself,
// so an entity inside a word stays spelled out, as in "It&apos;s".
struct WordCase {
  const char* name;
  const char* text;
  bool isMarkup;
  std::vector<std::string> words;
};

class ReaderWordsTest : public ::testing::TestWithParam<WordCase> {};

// Cuts the found spans back out of the same UTF-16 text, so a span that is off by one unit shows
// up as a wrong word.
TEST_P(ReaderWordsTest, FindsTheWordsAReaderSees) {
  const std::u16string text = ToUtf16(GetParam().text);
  EXPECT_EQ(WordTexts(text, detail::FindReaderWords(text, GetParam().isMarkup)), GetParam().words);
}

// The rows fix where a word ends. An apostrophe, point or comma counts only between letters or
// digits: "dogs'" gives "dogs", "1,000" stays whole and ",5" gives "5". A hyphen splits, a
// combining accent stays with its letter, and each ideograph is a word of its own. In markup
// "&apos;" joins its neighbours while "&amp;" separates them.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderWordsTest,
    ::testing::Values(
        WordCase{"plain", "It is a fine day.", false, {"It", "is", "a", "fine", "day"}},
        WordCase{"apostrophes", "don't Don’t dogs' 'tis rock'n'roll", false,
                 {"don't", "Don’t", "dogs", "tis", "rock'n'roll"}},
        WordCase{"numbers", "3.5 1,000 $5.50 3. ,5 2024-01-15", false,
                 {"3.5", "1,000", "5.50", "3", "5", "2024", "01", "15"}},
        WordCase{"hyphen_and_abbreviation", "well-known e.g. U.S.A.", false,
                 {"well", "known", "e", "g", "U", "S", "A"}},
        WordCase{"dashes_and_quotes", "“Quoted” --to ‘single’", false, {"Quoted", "to", "single"}},
        WordCase{"accents_and_combining", "Café naïve re\u0301sume\u0301", false,
                 {"Café", "naïve", "re\u0301sume\u0301"}},
        WordCase{"ideographs_one_by_one", "读中文abc。", false, {"读", "中", "文", "abc"}},
        WordCase{"emoji_is_no_word", "a😀b 😀", false, {"a", "b"}},
        WordCase{"markers_separate_words", "one\u00a0two\ufffcthree\u2029four", false,
                 {"one", "two", "three", "four"}},
        WordCase{"markup_tags_and_entities", "<speak>It&apos;s <emphasis level=\"strong\">AT&amp;T</emphasis></speak>",
                 true, {"It&apos;s", "AT", "T"}},
        WordCase{"no_markup_reads_tags", "<b>bold</b>", false, {"b", "bold", "b"}},
        WordCase{"empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine counts code points from 1, while the repair works in UTF-16 units from 0. The two
// differ after the emoji, which is one code point but two units.
TEST(EngineTextTest, KeepsOneCodePointPerCharacterAndMapsToUtf16) {
  // The object marker becomes a space, and the two cell markers and the paragraph separator become
  // line breaks. Each is replaced one for one, because a dropped or added character would shift
  // all later positions.
  const std::u16string text = ToUtf16("a\u00a0😀\ufffc\ufdd0\ufdd1\u2029中b");
  const detail::EngineText engine = detail::PrepareEngineText(text);
  EXPECT_EQ(engine.utf8, "a 😀 \n\n\n中b");
  // Nine code points give ten entries: the jump from 2 to 4 is the emoji, and the last entry, 10,
  // is the end of the text, so the length of the final character can be worked out too.
  EXPECT_EQ(engine.codePointToUtf16, (std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(detail::MapEngineSpan(engine, 3, 1), (TextSpan{2, 2}));   // the emoji
  EXPECT_EQ(detail::MapEngineSpan(engine, 9, 1), (TextSpan{9, 1}));   // "b"
  EXPECT_EQ(detail::MapEngineSpan(engine, 9, 200), (TextSpan{9, 1}));  // clamped to the end
}

TEST(EngineTextTest, LeavesWordsAndSpacingAsTheyAre) {
  // Merged pairs keep their spacing so eSpeak still speaks their weak forms.
  const auto engine = [](const char* s) { return detail::PrepareEngineText(ToUtf16(s)).utf8; };
  EXPECT_EQ(engine("of the well-known"), "of the well-known");
  EXPECT_EQ(engine("end.\n\nNext 3 4 1-2"), "end.\n\nNext 3 4 1-2");
  // Tags go through unchanged, and the call passes no flag saying that the text is markup.
  EXPECT_EQ(engine("<speak><say-as interpret-as=\"x\">a b</say-as></speak>"),
            "<speak><say-as interpret-as=\"x\">a b</say-as></speak>");
}

// Feeds events given as (text of the event's range, sample) in order: the
// range is the first occurrence of that text at or after the previous one.
std::vector<RepairedWord> Repair(const std::u16string& text, const std::vector<std::pair<std::u16string, uint64_t>>& events,
                                 uint64_t endSample) {
  detail::WordEventRepair repair(text, false);
  std::vector<RepairedWord> out;
  size_t from = 0;
  for (const auto& [range, sample] : events) {
    // A range that is not in the rest of the text is a mistake in the test's own event list, and
    // the message prints it.
    const size_t pos = text.find(range, from);
    EXPECT_NE(pos, std::u16string::npos) << testing::ToUtf8(range);
    repair.OnEngineWord(uint32_t(pos), uint32_t(range.size()), sample, out);
    // The next search starts at this range, not behind it, so a test can send the same range
    // several times or one that overlaps the last.
    from = pos;
  }
  repair.Finish(endSample, out);
  return out;
}

std::vector<uint64_t> Samples(const std::vector<RepairedWord>& words) {
  std::vector<uint64_t> samples;
  for (const RepairedWord& w : words) samples.push_back(w.sample);
  return samples;
}

TEST(WordEventRepairTest, DropsDriftInsideANumberAndInterpolatesSkippedWords) {
  const std::u16string text = u"of a 3.14 now";
  // The two ".14 " events start at 6, inside the number that began at 5 and already has its time,
  // so they neither add a word nor move 300 to a later sample.
  const auto out = Repair(text, {{u"of", 0}, {u"3.14", 300}, {u".14 ", 400}, {u".14 ", 500}, {u"now", 900}}, 1000);
  EXPECT_EQ(WordTexts(text, [&] { std::vector<TextSpan> s; for (auto& w : out) s.push_back(w.span); return s; }()),
            (std::vector<std::string>{"of", "a", "3.14", "now"}));
  // "a" starts 3 of the 5 units from "of" to "3.14": 3/5 of the way.
  EXPECT_EQ(Samples(out), (std::vector<uint64_t>{0, 180, 300, 900}));
  EXPECT_TRUE(out[1].interpolated);
  EXPECT_FALSE(out[2].interpolated);
}

TEST(WordEventRepairTest, PunctuationEventTimesTheNextWordOnlyWhenItGetsNoneOfItsOwn) {
  const std::u16string text = u"Wait -- what $5 now";
  // The "--" at 100 times "what", which has no event of its own. The "$" at 200 would do the same
  // for "5", but the engine's own event at 250 wins.
  const auto out = Repair(text, {{u"Wait", 0}, {u"--", 100}, {u"$", 200}, {u"5", 250}, {u"now", 400}}, 500);
  EXPECT_EQ(Samples(out), (std::vector<uint64_t>{0, 100, 250, 400}));
  for (const RepairedWord& w : out) EXPECT_FALSE(w.interpolated);
}

TEST(WordEventRepairTest, LateBackwardAndTrailingEventsAreDropped) {
  // The words start at 0, 2 and 5. No event is sent for "g", so it is filled in between "e" at 0
  // and "this" at 800.
  const std::u16string text = u"e.g. this.";
  detail::WordEventRepair repair(text, false);
  std::vector<RepairedWord> out;
  repair.OnEngineWord(0, 1, 0, out);
  repair.OnEngineWord(5, 4, 800, out);
  repair.OnEngineWord(4, 0, 900, out);   // backwards, zero length
  repair.OnEngineWord(10, 0, 950, out);  // past the last word
  repair.Finish(1000, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].span, (TextSpan{2, 1}));
  EXPECT_TRUE(out[1].interpolated);
  EXPECT_EQ(Samples(out), (std::vector<uint64_t>{0, 320, 800}));  // "g" at 2 of 5 units
}

TEST(WordEventRepairTest, RepeatedEventOverIdeographsGoesToEachInTurn) {
  const std::u16string text = u"读中文 ok";
  // All three events cover the same three characters. Matching by start alone would give the first
  // ideograph every time, so each repeat moves on to the next one without a time.
  const auto out = Repair(text, {{u"读中文", 10}, {u"读中文", 20}, {u"读中文", 30}, {u"ok", 40}}, 50);
  EXPECT_EQ(Samples(out), (std::vector<uint64_t>{10, 20, 30, 40}));
}

}  // namespace
}  // namespace tovrin::speech
