// The repair fed by the real eSpeak NG engine: every word of the text gets
// exactly one event, in order, and nearly all carry the engine's own time.
#include <gtest/gtest.h>

#include "awkward_sentences.h"
#include "espeak_word_probe.h"
#include "speech/runtime/word_events.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

struct Repaired {
  std::vector<detail::TextSpan> words;  // what a reader sees
  std::vector<detail::RepairedWord> events;
  uint64_t endSample = 0;
};

Repaired SpeakAndRepair(const std::u16string& text) {
  const bool markup = detail::StartsWithSpeakElement(text);
  const detail::EngineText engine = detail::PrepareEngineText(text);
  const probe::RawSynthesis raw = probe::Synthesize(engine.utf8, markup);
  EXPECT_TRUE(raw.ok);
  Repaired r{detail::FindReaderWords(text, markup), {}, raw.endSample};
  detail::WordEventRepair repair(text, markup);
  for (const probe::RawWordEvent& e : raw.words) {
    const detail::TextSpan s = detail::MapEngineSpan(engine, e.textPosition, e.length);
    repair.OnEngineWord(s.pos, s.len, e.sample, r.events);
  }
  repair.Finish(raw.endSample, r.events);
  return r;
}

// Every word once, in order, exact ranges, times never going back.
void ExpectExactWords(const std::u16string& text, const Repaired& r) {
  ASSERT_EQ(r.events.size(), r.words.size());
  for (size_t i = 0; i < r.words.size(); ++i) {
    EXPECT_EQ(r.events[i].span, r.words[i])
        << "word " << i << " '" << testing::ToUtf8(text.substr(r.words[i].pos, r.words[i].len)) << "'";
    if (i > 0) {
      EXPECT_GE(r.events[i].sample, r.events[i - 1].sample) << "word " << i;
    }
    EXPECT_LE(r.events[i].sample, r.endSample);
  }
}

double RealShare(const Repaired& r) {
  size_t real = 0;
  for (const auto& e : r.events) real += !e.interpolated;
  return r.events.empty() ? 1.0 : double(real) / double(r.events.size());
}

class EngineSentenceTest : public ::testing::TestWithParam<testing::NamedText> {
 protected:
  void SetUp() override { ASSERT_TRUE(probe::StartEngine()); }
};

TEST_P(EngineSentenceTest, EveryWordExactlyOnceInOrder) {
  const std::u16string text = testing::ToUtf16(GetParam().text);
  const Repaired r = SpeakAndRepair(text);
  ExpectExactWords(text, r);
}

const std::vector<testing::NamedText> kSentences = testing::AwkwardSentences({
    {"text_box_markers", "object\ufffc here \ufdd0cell\ufdd1 end"},
    {"trailing", "The end.   \n\n  "},
    {"markup", "<speak>Hello <emphasis>big</emphasis> world &amp; more, of the "
               "<break time=\"200ms\"/> <say-as interpret-as=\"characters\">USA</say-as> end.</speak>"},
});
INSTANTIATE_TEST_SUITE_P(Table, EngineSentenceTest, ::testing::ValuesIn(kSentences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineLongTextTest, LicenceTextGetsEveryWordMostWithRealTimes) {
  ASSERT_TRUE(probe::StartEngine());
  const std::u16string text = testing::ToUtf16(testing::ReadFile(TOVRIN_TEST_DATA "/words/gpl-3.txt"));
  ASSERT_GT(text.size(), 30000u);
  const Repaired r = SpeakAndRepair(text);
  ExpectExactWords(text, r);
  // Words eSpeak merges with a neighbour ("of a") are timed between their
  // neighbours; the rest carry the engine's own time (bench/event_accuracy
  // prints the exact share: about 96% on this text).
  EXPECT_GE(RealShare(r), 0.95);
}

TEST(EngineLongTextTest, OneVeryLongLineOfNastyWords) {
  ASSERT_TRUE(probe::StartEngine());
  std::string line;
  for (const testing::NamedText& s : kSentences) {
    if (std::string(s.name) != "markup") line += std::string(s.text) + " ";
  }
  std::string text;
  for (int i = 0; i < 20; ++i) text += line;
  const std::u16string utf16 = testing::ToUtf16(text);
  const Repaired r = SpeakAndRepair(utf16);
  ExpectExactWords(utf16, r);
  EXPECT_GE(RealShare(r), 0.9);
}

}  // namespace
}  // namespace tovrin::speech
