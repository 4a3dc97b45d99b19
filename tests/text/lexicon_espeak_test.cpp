// The dictionary's spoken text read by the real eSpeak NG, its engine text's
// map composed with the dictionary's: the word events, once repaired, are
// the words of the original text at their own positions, the replaced ones
// timed by the engine like any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_codec.h"
#include "espeak_word_probe.h"
#include "speech/runtime/word_events.h"
#include "text/lexicon.h"

namespace tovrin {
namespace {

using speech::detail::EngineText;
using speech::detail::RepairedWord;
using speech::detail::TextSpan;

std::vector<RepairedWord> WordsHeard(const std::u16string& text, const Lexicon& lexicon) {
  const LexiconText spoken = lexicon.Apply(text, EngineKind::Espeak);
  EngineText engine = speech::detail::PrepareEngineText(spoken.spoken);
  for (uint32_t& unit : engine.codePointToUtf16) unit = spoken.spokenToText[unit];
  const speech::probe::RawSynthesis raw = speech::probe::Synthesize(engine.utf8, false);
  EXPECT_TRUE(raw.ok);
  speech::detail::WordEventRepair repair(text, false);
  std::vector<RepairedWord> words;
  for (const speech::probe::RawWordEvent& e : raw.words) {
    const TextSpan span = speech::detail::MapEngineSpan(engine, e.textPosition, e.length);
    repair.OnEngineWord(span.pos, span.len, e.sample, words);
  }
  repair.Finish(raw.endSample, words);
  return words;
}

TEST(LexiconWithEspeak, WordEventsKeepTheOriginalWords) {
  if (!speech::probe::StartEngine()) GTEST_SKIP() << "eSpeak NG cannot start";
  const std::u16string text = u"The cat sat on the mat. The GPL is long, Nguyen said.";
  const Lexicon lexicon(std::vector<LexiconRule>{{"cat", "dog"}, {"GPL", "gee pee ell"}, {"Nguyen", "win"}});
  std::vector<std::string> heard;
  for (const RepairedWord& w : WordsHeard(text, lexicon)) {
    heard.push_back(Utf16ToUtf8(text.substr(w.span.pos, w.span.len)));
    if (heard.back() == "cat" || heard.back() == "GPL" || heard.back() == "Nguyen") {
      EXPECT_FALSE(w.interpolated) << heard.back() << " has an event of its own";
    }
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"The", "cat", "sat", "on", "the", "mat", "The", "GPL", "is",
                                             "long", "Nguyen", "said"}));
}

}  // namespace
}  // namespace tovrin
