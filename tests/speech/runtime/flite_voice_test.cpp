// Flite's voices through the voice object, rendered into WAV files: listed
// with the eSpeak voices, exact word events timed by the audio, rate, volume,
// a change of engine between two Speak calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "awkward_sentences.h"
#include "run_process.h"
#include "runtime_test_events.h"
#include "runtime_test_wav.h"
#include "speech/runtime/flite_engine.h"
#include "speech/runtime/stream_renderer.h"
#include "speech/runtime/word_events.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"
#include "word_test_text.h"

namespace tovrin::speech {
namespace {

using test::EventLog;
using test::ReadWav;
using test::TempDir;

// Takes the Flite voices from the token list down to single frames. Most tests pick a voice by its
// listed name with Use, render text into a temporary WAV file with Render, and hold the samples
// against the events that the fixture's log gathered on the way. The log belongs to the whole test
// and Render does not clear it, so a test that counts events renders once. The last test leaves
// the voice object out and drives a StreamRenderer piece by piece, because there samples are
// compared exactly.
std::vector<SpObjectToken> AllVoices() {
  SpObjectTokenCategory category;
  EXPECT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
  std::unique_ptr<IEnumSpObjectTokens> tokens;
  EXPECT_EQ(category.EnumTokens(nullptr, nullptr, &tokens), S_OK);
  std::vector<SpObjectToken> out;
  // Next fills this one token again each round, so the vector has to take its copy before the
  // following call. The loop ends on the first result that is not S_OK.
  SpObjectToken t;
  while (tokens->Next(1, &t, nullptr) == S_OK) out.push_back(t);
  return out;
}

std::u16string NameOf(const SpObjectToken& t) {
  std::u16string name;
  t.GetStringValue(u"", &name);
  return name;
}

// Lists the voices anew on every call. A missing voice is recorded as a failure without stopping
// the test, and the caller goes on with a default-constructed token.
SpObjectToken VoiceNamed(std::u16string_view name) {
  for (const SpObjectToken& t : AllVoices())
    if (NameOf(t) == name) return t;
  ADD_FAILURE() << "no voice " << testing::ToUtf8(name);
  return {};
}

TEST(FliteTokensTest, FiveFliteVoicesListedWithTheEspeakOnes) {
  std::vector<std::u16string> names;
  for (const SpObjectToken& t : AllVoices()) names.push_back(NameOf(t));
  for (const char16_t* name : {u"Flite English (America) rms", u"Flite English (America) slt",
                               u"Flite English (America) awb", u"Flite English (America) kal16",
                               u"Flite English (America) kal", u"eSpeak NG English (America)"}) {
    SCOPED_TRACE(testing::ToUtf8(name));
    // Exactly one, so a voice listed twice fails just as a missing one does.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
  }
  const SpObjectToken slt = VoiceNamed(u"Flite English (America) slt");
  std::u16string value;
  ASSERT_EQ(slt.GetStringValue(u"Language", &value), S_OK);
  EXPECT_EQ(value, u"en-us");
  ASSERT_EQ(slt.GetStringValue(u"Gender", &value), S_OK);
  EXPECT_EQ(value, u"Female");
  ASSERT_EQ(slt.GetStringValue(u"Vendor", &value), S_OK);
  EXPECT_EQ(value, u"Flite");
  std::u16string id;
  ASSERT_EQ(slt.GetId(&id), S_OK);
  SpObjectToken back;
  // The round trip through the id shows that the id string alone is enough to find the same voice
  // again.
  ASSERT_EQ(back.SetId(SPCAT_VOICES, id, false), S_OK);
  EXPECT_EQ(NameOf(back), u"Flite English (America) slt");
}

class FliteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<EventLog>(*voice);
  }
  // The assertion leaves only this helper. If the voice cannot be set, the test is marked as
  // failed but its remaining lines still run.
  void Use(std::u16string_view name) {
    const SpObjectToken token = VoiceNamed(name);
    ASSERT_EQ(voice->SetVoice(&token), S_OK);
  }
  // Sets rate and volume on every call, so a value from an earlier render in the same test cannot
  // carry over. All calls write the same out.wav; the content is returned as read, so a later
  // render does not change an earlier result.
  test::WavContent Render(std::u16string_view text, long rate = 0, uint16_t volume = 100) {
    EXPECT_EQ(voice->SetRate(rate), S_OK);
    EXPECT_EQ(voice->SetVolume(volume), S_OK);
    const std::string path = dir.File("out.wav");
    EXPECT_EQ(test::RenderToFile(*voice, text, path), S_OK) << voice->ResultMessage(SPERR_ENGINE_FAILED);
    return ReadWav(path);
  }
  // Every reader word exactly once, in order, with offsets never going back.
  void ExpectExactWords(std::u16string_view text) {
    // The expected words come from the runtime's own FindReaderWords. This checks that events
    // follow that split, not that the split itself is right.
    const auto expected = detail::FindReaderWords(text, false);
    const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
    // Has to stop here on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(words.size(), expected.size());
    uint64_t previous = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      // A word event carries its position in lParam and its length in wParam, both counted in
      // UTF-16 units of the text.
      const detail::TextSpan span{uint32_t(words[i].lParam), uint32_t(words[i].wParam)};
      EXPECT_EQ(span, expected[i]) << "word " << i << " '"
                                   << testing::ToUtf8(text.substr(expected[i].pos, expected[i].len)) << "'";
      // Equal offsets pass: two words may start at the same place in the audio, but none may start
      // before its predecessor.
      EXPECT_GE(words[i].ullAudioStreamOffset, previous);
      previous = words[i].ullAudioStreamOffset;
    }
  }

  // Members are destroyed from the bottom up: the log, which was built on a reference to the
  // voice, goes before the voice, and the directory with the files goes last.
  TempDir dir;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<EventLog> log;
};

TEST_F(FliteFileTest, SpeechIsCdQualityStereoWithTheWholeStream) {
  Use(u"Flite English (America) kal16");
  const test::WavContent wav = Render(u"A file of spoken words.");
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  // At least half a second of audio, so a file with little more than a header does not pass.
  ASSERT_GT(wav.Frames(), 44100u / 2);
  EXPECT_GT(test::PeakIn(wav), 3000);
  const auto ends = log->OfKind(SPEI_END_INPUT_STREAM);
  ASSERT_EQ(ends.size(), 1u);
  // Event offsets count bytes and a stereo 16-bit frame has 4 of them: a file of 30,000 frames
  // must end at offset 120,000.
  EXPECT_EQ(ends[0].ullAudioStreamOffset, wav.Frames() * 4);
}

TEST_F(FliteFileTest, WordOffsetsLandWithin30MsOfTheirSound) {
  // Words that open with a voiced sound, apart by clause pauses: where the
  // sound after each pause begins is where the word begins.
  const std::u16string text = u"One, nine, eleven, many, all, only.";
  Use(u"Flite English (America) rms");
  const test::WavContent wav = Render(text);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  ASSERT_EQ(words.size(), 6u);
  // 30 ms at 44,100 frames a second: 44,100 * 0.03 = 1,323.
  const int64_t ms30 = 1323;
  // Starts at the second word: the first has no pause before it, and the window of 60 ms before
  // the event could reach back past the start of the file.
  for (size_t i = 1; i < words.size(); ++i) {
    SCOPED_TRACE(testing::ToUtf8(text.substr(size_t(words[i].lParam), words[i].wParam)));
    const int64_t offset = int64_t(words[i].ullAudioStreamOffset / 4);
    // The stretch from 60 to 30 ms before the event must be quiet, or the scan below could take
    // the tail of the previous word for the onset. For an event at frame 44,100 that is frames
    // 41,454 to 42,777.
    ASSERT_LT(test::PeakIn(wav, size_t(offset - 2 * ms30), size_t(offset - ms30)), 300) << "the pause";
    // Walks the left channel, every second sample, to the first value of 1,000 or more. With the
    // event at frame 44,100 the onset may lie between 42,777 and 45,423. The frame bound ends the
    // walk if nothing is that loud.
    int64_t onset = offset - 2 * ms30;
    while (size_t(onset) < wav.Frames() && std::abs(wav.samples[size_t(onset) * 2]) < 1000) ++onset;
    EXPECT_NEAR(double(onset), double(offset), double(ms30));
  }
}

class FliteWordTest : public FliteFileTest, public ::testing::WithParamInterface<testing::NamedText> {};

TEST_P(FliteWordTest, EveryWordOfTheTextGetsOneEventInOrder) {
  const std::u16string text = testing::ToUtf16(GetParam().text);
  Use(u"Flite English (America) kal16");
  Render(text);
  ExpectExactWords(text);
}

// Adds a text without a single Latin letter to the shared table: what FindReaderWords counts as
// words there needs its events too, although the voice is English.
const std::vector<testing::NamedText> kWordCases = testing::AwkwardSentences({{"only_chinese", "你好世界"}});
INSTANTIATE_TEST_SUITE_P(Table, FliteWordTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FliteFileTest, MarkupIsReadWithoutItsTagsAndWordsArePositionsInTheMarkup) {
  const std::u16string text = u"  <speak>It&apos;s <emphasis>brave</emphasis> &amp; new.</speak>";
  Use(u"Flite English (America) kal16");
  EXPECT_EQ(test::RenderToFile(*voice, text, dir.File("markup.wav"), SPF_ASYNC), S_OK);
  std::vector<std::u16string> spoken;
  for (const SPEVENT& w : log->OfKind(SPEI_WORD_BOUNDARY)) spoken.push_back(text.substr(size_t(w.lParam), w.wParam));
  // Each span covers the source as written, entities included: the first word starts at 9, after
  // two spaces and the 7 characters of the tag, and is 9 long, though only 4 characters are
  // spoken. The lone ampersand gets no word event.
  EXPECT_EQ(spoken, (std::vector<std::u16string>{u"It&apos;s", u"brave", u"new"}));
}

TEST_F(FliteFileTest, LicenceTextGetsEveryWordExactlyOnce) {
  const std::u16string text = testing::ToUtf16(testing::ReadFile(TOVRIN_TEST_DATA "/words/gpl-3.txt"));
  // Guards against a data file that did not load: an empty text would expect no words and pass
  // with none.
  ASSERT_GT(text.size(), 30000u);
  Use(u"Flite English (America) kal16");
  Render(text, 5);
  ExpectExactWords(text);
}

TEST_F(FliteFileTest, VolumeIsALinearGain) {
  Use(u"Flite English (America) kal16");
  const std::u16string text = u"Loud and quiet.";
  const int full = test::PeakIn(Render(text, 0, 100));
  const int half = test::PeakIn(Render(text, 0, 50));
  EXPECT_GT(full, 3000);
  // Text, voice and rate are the same, so only the gain differs. With a full peak of 10,000 the
  // half-volume peak must lie between 4,800 and 5,200.
  EXPECT_NEAR(double(half) / full, 0.5, 0.02);
}

TEST_F(FliteFileTest, EngineChangesBetweenTwoSpeakCalls) {
  // Each text sounds as long as when it is rendered alone.
  const std::u16string first = u"Spoken by eSpeak.", second = u"Spoken by Flite.";
  // Has to come before Use: it relies on the voice the object starts with, which is the eSpeak
  // one.
  const size_t espeakAlone = Render(first).Frames();
  Use(u"Flite English (America) kal16");
  const size_t fliteAlone = Render(second).Frames();

  std::shared_ptr<ISpStream> stream;
  ASSERT_EQ(CreateFileStream(&stream), S_OK);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  const std::string path = dir.File("both.wav");
  ASSERT_EQ(stream->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS), S_OK);
  ASSERT_EQ(voice->SetOutput(stream, true), S_OK);
  // Goes back to the default voice, since the render of the second text left Flite selected.
  // Without this both texts would be spoken by Flite.
  ASSERT_EQ(voice->SetVoice(nullptr), S_OK);
  ASSERT_EQ(voice->Speak(first, SPF_IS_NOT_XML, nullptr), S_OK);
  Use(u"Flite English (America) kal16");
  ASSERT_EQ(voice->Speak(second, SPF_IS_NOT_XML, nullptr), S_OK);
  // The voice lets go of the stream first, then the stream is closed, and only then is the file
  // read back.
  voice->SetOutput(nullptr, false);
  stream->Close();
  // eSpeak's own length varies by a few frames from run to run; a lost or
  // doubled chunk would be 20 ms (882 frames).
  EXPECT_NEAR(double(ReadWav(path).Frames()), double(espeakAlone + fliteAlone), 200);
}

// Seconds from the first to the last sample louder than a whisper.
double SoundSeconds(const test::WavContent& wav) {
  const auto loud = [](int16_t s) { return std::abs(int(s)) > 300; };
  const auto first = std::find_if(wav.samples.begin(), wav.samples.end(), loud);
  const auto last = std::find_if(wav.samples.rbegin(), wav.samples.rend(), loud);
  // In a silent file both searches run to their ends, and the distance below would come out
  // negative.
  if (first == wav.samples.end()) return 0;
  // The base of a reverse iterator points one past its element, so the span includes the last loud
  // sample.
  const auto span = std::distance(first, last.base());
  // Samples of all channels were counted, so the channel count divides first: 88,200 samples in
  // stereo at 44,100 are one second. Taking both values from the file lets this serve files of
  // other formats too.
  return double(span) / wav.channels / wav.rate;
}

class FliteOwnSpeedTest : public FliteFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FliteOwnSpeedTest, AtRateZeroTheVoiceSpeaksAsLongAsTheFliteProgram) {
  // kal16 and kal bring a duration_stretch of their own (1.1), the others
  // none. One sentence: the program's pauses between sentences are its own.
  if (!*FLITE_PROGRAM_PATH) GTEST_SKIP() << "the flite program is not installed";
  // The parameter serves twice: as the program's voice argument and as the end of the listed voice
  // name.
  const std::string name = GetParam();
  const std::u16string text =
      u"The licences for most software and other practical works are designed to take away your freedom "
      u"to share and change the works.";
  const std::string theirs = dir.File("flite.wav");
  const test::ProcessResult run = test::RunProcess(
      FLITE_PROGRAM_PATH, {"-voice", name, "-t", testing::ToUtf8(text), "-o", theirs}, {}, "", dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Use(u"Flite English (America) " + testing::ToUtf16(name));
  // Both files are trimmed by the same threshold, so silence before and after the sentence does
  // not enter the ratio.
  const double ours = SoundSeconds(Render(text, 0)), flite = SoundSeconds(ReadWav(theirs));
  // A sentence of over 4 seconds makes the 2 % tolerance worth more than 80 ms, and rules out a
  // division by a silent file's zero.
  EXPECT_GT(flite, 4.0);
  EXPECT_NEAR(ours / flite, 1.0, 0.02) << "ours " << ours << " s, flite " << flite << " s";
}

INSTANTIATE_TEST_SUITE_P(Voices, FliteOwnSpeedTest, ::testing::Values("rms", "kal16", "kal"),
                         [](const auto& info) { return std::string(info.param); });

// The renderer fed piece by piece, each piece by the voice given for it.
struct Rendering {
  std::vector<int16_t> frames;  // interleaved
  std::vector<detail::TimedEvent> words;
};

Rendering RenderPieces(std::u16string_view text, const std::vector<std::string>& voices) {
  struct Collect : detail::FrameTarget {
    std::vector<int16_t> frames;
    bool WriteFrames(const int16_t* f, size_t n) override {
      // The count is in frames and each holds two samples, hence twice as many values are copied.
      frames.insert(frames.end(), f, f + 2 * n);
      return true;
    }
  } target;
  Rendering r;
  // Stays false throughout, so the rendering is not cut short by a stop.
  const std::atomic<bool> stop{false};
  detail::StreamRenderer renderer(text, false, 0, 1, 100, false, target, stop, [&](const detail::TimedEvent& e) {
    if (e.event.eEventId == SPEI_WORD_BOUNDARY) r.words.push_back(e);
  });
  detail::FliteEngine& flite = *detail::FliteEngine::Get();
  // Piece i gets voice i, and the last voice also serves the pieces after the list ends. With kal
  // and kal16, piece 0 is kal and every later one kal16. Each round needs the order NextPiece,
  // Synthesize with that piece's request, EndPiece.
  for (size_t i = 0; renderer.NextPiece(flite, voices[std::min(i, voices.size() - 1)]); ++i) {
    EXPECT_EQ(flite.Synthesize(renderer.PieceRequest(), renderer), 0);
    renderer.EndPiece();
  }
  EXPECT_TRUE(renderer.Finish());
  // Taken only after Finish, so that anything it still writes is included.
  r.frames = std::move(target.frames);
  return r;
}

TEST(FliteVoiceChangeTest, ASpeakCallChangesRateBetweenTwoSentencesWithoutLosingASample) {
  // kal speaks at 8 kHz, kal16 at 16 kHz: the second sentence goes through
  // a new resampler and must sound exactly as when it is spoken alone.
  const std::u16string first = u"The first sentence. ", second = u"Then the second one.";
  const Rendering both = RenderPieces(first + second, {"kal", "kal16"});
  const Rendering firstAlone = RenderPieces(first, {"kal"});
  const Rendering secondAlone = RenderPieces(second, {"kal16"});
  // Exact equality: one sample lost or added at the change of resampler fails here, and the
  // comparison below depends on the sizes matching.
  ASSERT_EQ(both.frames.size(), firstAlone.frames.size() + secondAlone.frames.size());
  EXPECT_TRUE(std::equal(secondAlone.frames.begin(), secondAlone.frames.end(),
                         both.frames.begin() + std::ptrdiff_t(firstAlone.frames.size())));
  // Three words in the first sentence and four in the second, so index 3 is the first word after
  // the change.
  ASSERT_EQ(both.words.size(), 7u);
  ASSERT_EQ(secondAlone.words.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // The second sentence's times move by the length of the first. Samples are halved because word
    // times count frames.
    EXPECT_EQ(both.words[3 + i].frame, firstAlone.frames.size() / 2 + secondAlone.words[i].frame);
    // Positions move by the 20 characters of the first text, its trailing space included: the word
    // at 5 in the second sentence alone is at 25 here.
    EXPECT_EQ(both.words[3 + i].event.lParam, int64_t(first.size()) + secondAlone.words[i].event.lParam);
  }
}

}  // namespace
}  // namespace tovrin::speech
