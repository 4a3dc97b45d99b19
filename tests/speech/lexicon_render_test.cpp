// Audio files rendered through the pronunciation dictionary: the file holds
// exactly the audio of the text the rules make, the word events and the
// subtitles hold the words as written, one event for a word whose reading
// is several. Once read and as repeat-and-shadow practice, with a real
// Flite voice into real files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "speech/audio_file_render.h"
#include "speech/practice_render.h"
#include "temp_dir.h"
#include "wav_reader.h"

namespace tovrin {
namespace {

using namespace speech;

// Renders kText through the rules and kSpoken without them, using one voice, and compares the two
// files sample for sample. kSpoken is kText with the rules applied by hand, so the two texts and
// Rules() must change together, along with the expected cues and words. The test parameter picks
// which kind of render stands behind the common CAudioRender interface.
constexpr std::u16string_view kText = u"The cat read the GPL. A cat ran.";
constexpr std::u16string_view kSpoken = u"The dog read the gee pee ell. A dog ran.";

std::shared_ptr<const Lexicon> Rules() {
  return std::make_shared<const Lexicon>(std::vector<LexiconRule>{{"cat", "dog"}, {"GPL", "gee pee ell"}});
}

std::unique_ptr<SpVoice> Kal16Voice() {
  std::unique_ptr<SpVoice> voice;
  EXPECT_TRUE(Succeeded(SpVoice::Create(&voice)));
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  SpObjectTokenCategory category;
  category.SetId(SPCAT_VOICES, false);
  category.EnumTokens(nullptr, nullptr, &tokens);
  SpObjectToken token;
  uint32_t fetched = 0;
  // Takes one token at a time until Next gives no more; the null check skips the loop when no
  // enumerator was handed back.
  while (tokens && tokens->Next(1, &token, &fetched) == S_OK && fetched == 1) {
    std::u16string name;
    token.GetStringValue(u"", &name);
    if (name == u"Flite English (America) kal16") voice->SetVoice(&token);
  }
  voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
  return voice;
}

struct RenderCase {
  const char* name;
  bool practice;
};

class LexiconRenderTest : public testing::TestWithParam<RenderCase> {
 protected:
  std::unique_ptr<CAudioRender> MakeRender(SpVoice& voice) const {
    // The 2 is why the practice case expects each sentence twice among its cues.
    if (GetParam().practice) return std::make_unique<CPracticeRender>(voice, PracticeSettings{2, 50});
    return std::make_unique<CAudioFileRender>(voice, CAudioFileRender::kKeepSentences | CAudioFileRender::kKeepWords);
  }
  // Renders text through `lexicon` (null: none) into name.wav.
  std::unique_ptr<CAudioRender> Render(SpVoice& voice, std::u16string_view text, std::shared_ptr<const Lexicon> lexicon,
                                       const std::string& name) {
    std::unique_ptr<CAudioRender> render = MakeRender(voice);
    render->SetLexicon(std::move(lexicon));
    EXPECT_TRUE(render->Start(std::u16string(text), dir.File(name), AudioFileType::Wav)) << render->error();
    EXPECT_TRUE(render->Finish()) << render->error();
    return render;
  }
  test::TempDir dir;
};

TEST_P(LexiconRenderTest, TheAudioIsTheRulesTextAndTheWordsStayAsWritten) {
  // Declared before the renders, which are built on a reference to it, so that it is destroyed
  // after them.
  const std::unique_ptr<SpVoice> voice = Kal16Voice();
  const std::unique_ptr<CAudioRender> through = Render(*voice, kText, Rules(), "through.wav");
  const std::unique_ptr<CAudioRender> plain = Render(*voice, kSpoken, nullptr, "plain.wav");
  const test::WavContent a = test::ReadWav(dir.File("through.wav")), b = test::ReadWav(dir.File("plain.wav"));
  // Two empty recordings would compare equal, so the plain one must hold samples before the
  // comparison means anything.
  ASSERT_FALSE(b.samples.empty());
  EXPECT_TRUE(a.samples == b.samples) << "not the audio of the rules' text";

  std::string cues;
  for (const SubtitleCue& cue : through->SentenceCues()) cues += cue.text + "|";
  EXPECT_EQ(cues, GetParam().practice ? "The cat read the GPL.|The cat read the GPL.|A cat ran.|A cat ran.|"
                                      : "The cat read the GPL.|A cat ran.|");
  // Words() is reached by a static_cast that is valid only for the render MakeRender builds when
  // practice is false, so the practice case must leave here.
  if (GetParam().practice) return;
  std::vector<std::string> words;
  // Cutting the words out of kText checks that positions refer to the written text: "GPL" must
  // come as position 17, length 3, once for its three spoken words. Positions in kSpoken would not
  // fit, as its "ran" starts at 36 while kText is only 32 units long.
  for (const RenderedWord& w : static_cast<CAudioFileRender&>(*through).Words())
    words.push_back(Utf16ToUtf8(kText.substr(w.pos, w.len)));
  EXPECT_EQ(words, (std::vector<std::string>{"The", "cat", "read", "the", "GPL", "A", "cat", "ran"}));
}

INSTANTIATE_TEST_SUITE_P(Renders, LexiconRenderTest,
                         testing::Values(RenderCase{"OnceRead", false}, RenderCase{"Practice", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
