// The pieces a voice hands its engine when the caller says where whole
// sentences begin: a full stop inside a sentence ("Dr.", "U.S.") no longer
// ends a piece, while cuts for length and for a quick start stay. Flite
// reads a text sentence by sentence, eSpeak NG in pieces of some 2,000
// units; both run here, and so does a voice rendering into a file.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "runtime_test_wav.h"
#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/flite_engine.h"
#include "speech/runtime/stream_renderer.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"

namespace tovrin::speech {
namespace {

struct NoFrames : detail::FrameTarget {
  uint32_t Rate() const override { return detail::kOutputRate; }
  uint16_t Channels() const override { return 1; }
  bool WriteFrames(const int16_t*, size_t) override { return true; }
};

// The text's pieces; no starts: the engine's own rule.
std::vector<std::string> Pieces(const detail::SpeechEngine& engine, const std::string& voice,
                                std::u16string_view text, std::vector<uint32_t> starts, bool startAtOnce = false) {
  NoFrames target;
  const std::atomic<bool> stop{false};
  detail::StreamRenderer renderer(text, false, 0, 1, 100, startAtOnce, target, stop, [](const detail::TimedEvent&) {});
  renderer.UseSentenceStarts(std::move(starts));
  std::vector<std::string> pieces;
  while (renderer.NextPiece(engine, voice) && pieces.size() < 1000) {
    const detail::TextSpan piece = renderer.Piece();
    pieces.push_back(Utf16ToUtf8(text.substr(piece.pos, piece.len)));
    renderer.EndPiece();
  }
  return pieces;
}

// Each sentence start of a text whose sentences are split by "| ".
std::pair<std::u16string, std::vector<uint32_t>> Marked(std::u16string_view marked) {
  std::u16string text;
  std::vector<uint32_t> starts = {0};
  for (size_t i = 0; i < marked.size(); ++i) {
    if (marked.substr(i, 2) == u"| ") {
      text += u' ';
      starts.push_back(uint32_t(text.size()));
      ++i;
      continue;
    }
    text += marked[i];
  }
  return {text, starts};
}

struct PieceCase {
  const char* name;
  const char16_t* marked;  // whole sentences split by "| "
  bool startAtOnce;
  std::vector<std::string> own;    // the engine's own pieces
  std::vector<std::string> whole;  // with the sentence starts
};

const PieceCase kFliteCases[] = {
    {"TitlesAndDottedWords", u"Dr. Brown met Mr. Smith at the U.S. Embassy.| They left.", false,
     {"Dr. ", "Brown met Mr. ", "Smith at the U.S. ", "Embassy. ", "They left."},
     {"Dr. Brown met Mr. Smith at the U.S. Embassy. ", "They left."}},
    {"TimesAndInitials", u"It starts at 9 a.m. on Monday.| J. R. R. Tolkien wrote it.", false,
     {"It starts at 9 a.m. ", "on Monday. ", "J. ", "R. ", "R. ", "Tolkien wrote it."},
     {"It starts at 9 a.m. on Monday. ", "J. R. R. Tolkien wrote it."}},
    {"AQuickStartIsKept",
     u"When the guests had all arrived at the old house on the hill that evening, Dr. Brown met them.", true,
     {"When the guests had all arrived at the old house on the ", "hill that evening, Dr. ", "Brown met them."},
     {"When the guests had all arrived at the old house on the ", "hill that evening, Dr. Brown met them."}},
};

class FlitePieces : public testing::TestWithParam<PieceCase> {};

TEST_P(FlitePieces, EndOnlyBetweenWholeSentences) {
  const PieceCase& c = GetParam();
  detail::FliteEngine* flite = detail::FliteEngine::Get();
  ASSERT_NE(flite, nullptr);
  const auto [text, starts] = Marked(c.marked);
  EXPECT_EQ(Pieces(*flite, "rms", text, {}, c.startAtOnce), c.own);
  EXPECT_EQ(Pieces(*flite, "rms", text, starts, c.startAtOnce), c.whole);
}

INSTANTIATE_TEST_SUITE_P(Table, FlitePieces, testing::ValuesIn(kFliteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholePieces, ASentenceTooLongForOnePieceIsStillCut) {
  std::u16string text = u"Dr. Brown said that";
  while (text.size() < 5000) text += u" the old man walked on and on";
  text += u". It ended.";
  detail::FliteEngine* flite = detail::FliteEngine::Get();
  ASSERT_NE(flite, nullptr);
  const std::vector<std::string> pieces = Pieces(*flite, "rms", text, {0, uint32_t(text.size() - 9)});
  ASSERT_GT(pieces.size(), 5u);
  EXPECT_EQ(pieces.front().substr(0, 19), "Dr. Brown said that") << "the title stays with its name";
  for (const std::string& piece : pieces) EXPECT_LE(piece.size(), 4096u + 600u);
  EXPECT_EQ(pieces.back(), "It ended.");
}

TEST(WholePieces, EspeakCutsALongTextOnlyBetweenWholeSentences) {
  // Filler sentences up to just short of eSpeak's piece length of 2,048
  // units, then a sentence whose title lies where its own rule would cut.
  std::u16string marked;
  for (int i = 0; i < 85; ++i) marked += u"The cat sat on the mat.| ";
  marked += u"It was very late in the evening when Dr. Brown came home.| Then it rained.";
  const auto [text, starts] = Marked(marked);
  detail::EspeakEngine* espeak = detail::EspeakEngine::Get(nullptr);
  ASSERT_NE(espeak, nullptr);
  const std::vector<std::string> own = Pieces(*espeak, "en-us", text, {});
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1], "Brown came home. Then it rained.") << "eSpeak's own rule cuts after the title";
  // The title's sentence goes on to the engine's next cut: here the end.
  EXPECT_EQ(Pieces(*espeak, "en-us", text, starts), std::vector<std::string>{Utf16ToUtf8(text)});
}

const char16_t kFliteVoice[] = u"Flite English (America) rms";

// A voice told the sentences reads "Dr." and "U.S." without a sentence's
// pause: its audio is shorter than that of a voice that is not.
TEST(WholePieces, AVoiceToldTheSentencesPausesLess) {
  const std::u16string text = u"Dr. Brown met Mr. Smith at the U.S. Embassy. They left.";
  test::TempDir dir;
  uint64_t frames[2] = {};
  for (int told = 0; told < 2; ++told) {
    std::unique_ptr<SpVoice> voice;
    ASSERT_EQ(SpVoice::Create(&voice), S_OK);
    ASSERT_TRUE(test::SelectVoiceNamed(*voice, kFliteVoice));
    if (told) voice->SetSentenceStarts([](std::u16string_view) { return std::vector<uint32_t>{0, 45}; });
    const std::string path = dir.File("v" + std::to_string(told) + ".wav");
    ASSERT_EQ(test::RenderToFile(*voice, text, path), S_OK);
    frames[told] = test::ReadWav(path).Frames();
  }
  ASSERT_GT(frames[0], 44100u);
  // Three sentence ends fewer, each with a pause of a tenth of a second at least.
  EXPECT_LT(frames[1] + 3 * 4410, frames[0]);
}

}  // namespace
}  // namespace tovrin::speech
