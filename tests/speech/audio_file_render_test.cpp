// CAudioFileRender over the real runtime and eSpeak NG: what it keeps of the
// events is what the voice gave, only what was asked for changes, and a long
// text made of one paragraph repeated gives that paragraph's words and cues
// again and again. eSpeak NG carries some state from one synthesis to the
// next within a process, so two renders there differ by a few samples:
// times are compared to within kSlackMs, positions and texts exactly (the
// audio itself is compared across processes, in the tovrin-say tests).
#include "speech/audio_file_render.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tovrin/voice_stream.h"
#include "voice_by_name.h"

namespace tovrin {
namespace {

using namespace speech;

constexpr char16_t kVoiceName[] = u"eSpeak NG English (America)";

// Several sentences, numbers and a quotation: the places where words and
// sentences are hardest to find.
constexpr char16_t kParagraph[] =
    u"The licence lets you share the program. Version 3.5 costs $5.50, or nothing at all! "
    u"\u201CDon't change it,\u201D she said. Is that clear? Then read on.";

constexpr uint64_t kSlackMs = 20;

// Positions and lengths equal, times within kSlackMs.
void ExpectSameWords(const std::vector<RenderedWord>& a, const std::vector<RenderedWord>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].pos, b[i].pos) << "word " << i;
    EXPECT_EQ(a[i].len, b[i].len) << "word " << i;
    EXPECT_NEAR(double(StreamOffsetMs(a[i].offset)), double(StreamOffsetMs(b[i].offset)), kSlackMs) << "word " << i;
  }
}

// Texts equal, times within kSlackMs.
void ExpectSameCues(const std::vector<SubtitleCue>& a, const std::vector<SubtitleCue>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].text, b[i].text) << "cue " << i;
    EXPECT_NEAR(double(a[i].startMs), double(b[i].startMs), kSlackMs) << "cue " << i;
    EXPECT_NEAR(double(a[i].endMs), double(b[i].endMs), kSlackMs) << "cue " << i;
  }
}

std::unique_ptr<SpVoice> EspeakVoice() {
  std::unique_ptr<SpVoice> voice;
  EXPECT_TRUE(Succeeded(SpVoice::Create(&voice)));
  EXPECT_TRUE(test::SelectVoiceNamed(*voice, kVoiceName));
  voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
  return voice;
}

struct Rendered {
  bool ok = false;
  std::string audio;
  uint64_t durationMs = 0;
  std::vector<RenderedWord> words;
  std::vector<SubtitleCue> cues;
};

Rendered Render(const std::u16string& text, unsigned keep, const test::TempDir& dir) {
  std::unique_ptr<SpVoice> voice = EspeakVoice();
  const std::string path = dir.File("render.wav");
  CAudioFileRender render(*voice, keep);
  Rendered r;
  if (!render.Start(text, path, AudioFileType::Wav)) return r;
  r.ok = render.Finish();
  r.audio = test::ReadFile(path);
  r.durationMs = render.DurationMs();
  r.words = render.Words();
  r.cues = render.SentenceCues();
  return r;
}

// What the voice itself queues for the text spoken into a file.
std::vector<SPEVENT> VoiceEvents(const std::u16string& text, const test::TempDir& dir) {
  std::unique_ptr<SpVoice> voice = EspeakVoice();
  std::vector<SPEVENT> events;
  ScopedFileOutput output(*voice, dir.File("voice.wav"), AudioFileType::Wav);
  EXPECT_TRUE(output);
  EXPECT_TRUE(Succeeded(voice->Speak(text, SPF_IS_NOT_XML, nullptr)));
  DrainEvents(*voice, [&](const SPEVENT& e) {
    if (e.eEventId == SPEI_WORD_BOUNDARY || e.eEventId == SPEI_SENTENCE_BOUNDARY ||
        e.eEventId == SPEI_END_INPUT_STREAM)
      events.push_back(e);
    return true;
  });
  EXPECT_TRUE(Succeeded(output.Close()));
  return events;
}

struct KeepCase {
  const char* name;
  unsigned keep;
  bool words;
  bool cues;
};

const KeepCase kKeepCases[] = {
    {"Nothing", CAudioFileRender::kKeepNothing, false, false},
    {"Sentences", CAudioFileRender::kKeepSentences, false, true},
    {"Words", CAudioFileRender::kKeepWords, true, false},
    {"Both", CAudioFileRender::kKeepSentences | CAudioFileRender::kKeepWords, true, true},
};

class KeepTest : public testing::TestWithParam<KeepCase> {};

// Keeping less changes only what is kept, not the length.
TEST_P(KeepTest, KeepsOnlyWhatIsAsked) {
  test::TempDir dir;
  const std::u16string text = kParagraph;
  const Rendered all = Render(text, CAudioFileRender::kKeepSentences | CAudioFileRender::kKeepWords, dir);
  const Rendered some = Render(text, GetParam().keep, dir);
  ASSERT_TRUE(all.ok && some.ok);
  ASSERT_GE(all.words.size(), 20u);
  ASSERT_GE(all.cues.size(), 4u);
  EXPECT_GT(some.audio.size(), 44u + 44100u * 4u * 5u) << "five seconds of audio or more";
  EXPECT_NEAR(double(some.durationMs), double(all.durationMs), kSlackMs);
  ExpectSameWords(some.words, GetParam().words ? all.words : std::vector<RenderedWord>());
  ExpectSameCues(some.cues, GetParam().cues ? all.cues : std::vector<SubtitleCue>());
}

INSTANTIATE_TEST_SUITE_P(Table, KeepTest, testing::ValuesIn(kKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept words are the voice's word events; the cues are those of the
// voice's sentence events, with words before the first sentence in a cue of
// their own; the length is the stream's end.
TEST(AudioFileRenderTest, KeepsWhatTheVoiceGave) {
  test::TempDir dir;
  const std::u16string text = u"  " + std::u16string(kParagraph);
  const std::vector<SPEVENT> events = VoiceEvents(text, dir);
  const Rendered r = Render(text, CAudioFileRender::kKeepSentences | CAudioFileRender::kKeepWords, dir);
  ASSERT_TRUE(r.ok);
  std::vector<RenderedWord> words;
  std::vector<SentenceStart> starts;
  uint64_t end = 0;
  for (const SPEVENT& e : events) {
    const uint64_t ms = StreamOffsetMs(e.ullAudioStreamOffset);
    if (e.eEventId == SPEI_END_INPUT_STREAM) end = ms;
    if (e.eEventId == SPEI_SENTENCE_BOUNDARY) starts.push_back({uint32_t(e.lParam), ms});
    if (e.eEventId != SPEI_WORD_BOUNDARY) continue;
    if (starts.empty()) starts.push_back({0, ms});
    words.push_back({uint32_t(e.lParam), uint32_t(e.wParam), e.ullAudioStreamOffset});
  }
  ASSERT_GE(words.size(), 20u);
  ASSERT_GE(starts.size(), 4u);
  ExpectSameWords(r.words, words);
  EXPECT_NEAR(double(r.durationMs), double(end), kSlackMs);
  ExpectSameCues(r.cues, SentenceCues(text, starts, end));
}

// A long text of one paragraph repeated, long enough to reach the engine in
// several pieces, gives the paragraph's words and subtitles once per copy:
// the same texts and lengths at positions shifted by the copy, in time order.
TEST(AudioFileRenderTest, LongTextRepeatsTheShortTextsMarks) {
  test::TempDir dir;
  const std::u16string paragraph = std::u16string(kParagraph) + u"\n\n";
  constexpr size_t kCopies = 40;  // some 6,000 units: four pieces or more
  std::u16string text;
  for (size_t i = 0; i < kCopies; ++i) text += paragraph;
  const unsigned both = CAudioFileRender::kKeepSentences | CAudioFileRender::kKeepWords;
  const Rendered one = Render(paragraph, both, dir);
  const Rendered many = Render(text, both, dir);
  ASSERT_TRUE(one.ok && many.ok);
  ASSERT_FALSE(one.words.empty());
  ASSERT_FALSE(one.cues.empty());
  ASSERT_EQ(many.words.size(), kCopies * one.words.size());
  ASSERT_EQ(many.cues.size(), kCopies * one.cues.size());
  for (size_t i = 0; i < many.words.size(); ++i) {
    const RenderedWord& w = one.words[i % one.words.size()];
    const uint32_t shift = uint32_t(i / one.words.size() * paragraph.size());
    EXPECT_EQ(many.words[i].pos, w.pos + shift) << "word " << i;
    EXPECT_EQ(many.words[i].len, w.len) << "word " << i;
    if (i > 0) {
      EXPECT_GE(many.words[i].offset, many.words[i - 1].offset) << "word " << i;
    }
  }
  for (size_t i = 0; i < many.cues.size(); ++i) {
    EXPECT_EQ(many.cues[i].text, one.cues[i % one.cues.size()].text) << "cue " << i;
    EXPECT_LE(many.cues[i].startMs, many.cues[i].endMs) << "cue " << i;
    if (i > 0) {
      EXPECT_EQ(many.cues[i].startMs, many.cues[i - 1].endMs) << "cue " << i;
    }
  }
  // Each copy is spoken as long as the paragraph alone, to within the pause a
  // piece's end may add.
  const uint64_t perCopy = many.durationMs / kCopies;
  EXPECT_NEAR(double(perCopy), double(one.durationMs), 0.05 * double(one.durationMs));
}

}  // namespace
}  // namespace tovrin
