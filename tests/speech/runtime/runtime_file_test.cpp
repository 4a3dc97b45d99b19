// Speaking into WAV files: format, timeline, rate, volume, exact words.
#include <gtest/gtest.h>

#include <sndfile.h>

#include "runtime_test_events.h"
#include "runtime_test_wav.h"
#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/pipelined_target.h"
#include "speech/runtime/resampler.h"
#include "speech/runtime/stream_renderer.h"
#include "speech/runtime/word_events.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {
namespace {

using test::EventLog;
using test::ReadWav;
using test::RenderToFile;
using test::TempDir;

class VoiceFileTest : public ::testing::Test {
 protected:
  // A voice that cannot be made ends SetUp here, before log dereferences it, and googletest then
  // skips the test's body.
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<EventLog>(*voice);
  }
  // Frames of a rendering of text with the given rate and volume.
  test::WavContent Render(std::u16string_view text, long rate = 0, uint16_t volume = 100,
                          uint32_t flags = SPF_ASYNC | SPF_IS_NOT_XML) {
    // Rate and volume are set on each call, so a test that renders several times carries nothing
    // over from one rendering to the next.
    EXPECT_EQ(voice->SetRate(rate), S_OK);
    EXPECT_EQ(voice->SetVolume(volume), S_OK);
    const std::string path = dir.File("out.wav");
    // EXPECT and not ASSERT, because googletest's ASSERT macros need a function that returns void.
    // out.wav is used again by the next call, so its content is read before returning.
    EXPECT_EQ(RenderToFile(*voice, text, path, flags), S_OK) << ResultMessage(SPERR_FILE_CREATE_FAILED);
    return ReadWav(path);
  }

  // Members are destroyed in reverse order: the log goes before the voice it was built on, and the
  // folder goes last.
  TempDir dir;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<EventLog> log;
};

TEST_F(VoiceFileTest, FileIsCdQualityStereoWithEqualChannels) {
  const test::WavContent wav = Render(u"A file of spoken words.");
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // 44100 / 2 = 22050 frames, half a second of sound.
  ASSERT_GT(wav.Frames(), 44100u / 2);
  EXPECT_GT(test::PeakIn(wav, 0, wav.Frames()), 3000);
  size_t differing = 0;
  // Samples are interleaved, so i is a left sample and i + 1 the right one of the same frame; each
  // unequal pair adds one.
  for (size_t i = 0; i + 1 < wav.samples.size(); i += 2) differing += wav.samples[i] != wav.samples[i + 1];
  EXPECT_EQ(differing, 0u);
}

TEST_F(VoiceFileTest, EventOffsetsFollowTheAudioTimeline) {
  // Words apart by clause pauses: each word's offset must fall where its sound begins.
  const std::u16string text = u"One, two, three, four, five, six.";
  const test::WavContent wav = Render(text);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  const auto ends = log->OfKind(SPEI_END_INPUT_STREAM);
  ASSERT_EQ(words.size(), 6u);
  ASSERT_EQ(ends.size(), 1u);
  // Stream offsets count bytes: two channels of two bytes make 4 bytes a frame, so a file of 44100
  // frames ends at offset 176400.
  EXPECT_EQ(ends[0].ullAudioStreamOffset, wav.Frames() * 4);
  uint64_t previous = 0;
  for (const SPEVENT& w : words) {
    // lParam is the word's position in the text and wParam its length, both in UTF-16 units: "two"
    // is at 5 with length 3. The trace names the word when a check fails.
    SCOPED_TRACE(std::string(text.begin() + w.lParam, text.begin() + w.lParam + int64_t(w.wParam)));
    // An offset inside a frame would make the division below round to the wrong place.
    ASSERT_EQ(w.ullAudioStreamOffset % 4, 0u);
    const size_t frame = size_t(w.ullAudioStreamOffset / 4);
    EXPECT_GE(w.ullAudioStreamOffset, previous);
    previous = w.ullAudioStreamOffset;
    // Sound within 60 ms after the offset, much louder than the 40 ms before
    // it (the clause pause), except for the first word.
    const int after = test::PeakIn(wav, frame, frame + 2646);
    // At 44.1 frames a millisecond, 60 ms are 2646 frames and 40 ms are 1764.
    EXPECT_GT(after, 800);
    // The first word may start less than 1764 frames into the file, where the unsigned subtraction
    // would wrap. The address comparison works because w is a reference into words.
    if (&w != &words.front()) {
      EXPECT_GT(after, 3 * test::PeakIn(wav, frame - 1764, frame));
    }
  }
}

TEST_F(VoiceFileTest, RateChangesTheLength) {
  const std::u16string text = test::LongEnglishText(1);
  const size_t normal = Render(text, 0).Frames();
  const size_t fast = Render(text, 10).Frames();
  const size_t slow = Render(text, -5).Frames();
  // Only ratios are checked: if the normal reading took 441000 frames, the fast one must stay
  // below 220500 and the slow one exceed 573300.
  EXPECT_LT(double(fast), double(normal) * 0.5);
  EXPECT_GT(double(slow), double(normal) * 1.3);
}

TEST_F(VoiceFileTest, VolumeIsALinearGain) {
  const std::u16string text = u"Loud and quiet.";
  // The rendering is a temporary with no name to ask for Frames(), so SIZE_MAX stands for its end.
  const int full = test::PeakIn(Render(text, 0, 100), 0, SIZE_MAX);
  const int half = test::PeakIn(Render(text, 0, 50), 0, SIZE_MAX);
  const int quarter = test::PeakIn(Render(text, 0, 25), 0, SIZE_MAX);
  const test::WavContent none = Render(text, 0, 0);
  EXPECT_GT(full, 3000);
  // With a full peak of 12000, the half must lie between 5760 and 6240.
  EXPECT_NEAR(double(half) / full, 0.5, 0.02);
  EXPECT_NEAR(double(quarter) / full, 0.25, 0.02);
  // Volume 0 still writes the speech's frames, as silence; it does not leave the file empty.
  EXPECT_GT(none.Frames(), 0u);
  EXPECT_EQ(test::PeakIn(none, 0, none.Frames()), 0);
}

TEST_F(VoiceFileTest, WordEventsOnALongTextAreExactReaderWords) {
  // Long enough to reach the engine in several pieces.
  const std::u16string text =
      test::LongEnglishText(12) +
      u"Don't worry: the U.S.A. spent $5.50 on 3.14 well-known \u201Cquoted\u201D words -- e.g. these.";
  Render(text, 5);
  const auto expected = detail::FindReaderWords(text, false);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  size_t matched = 0, k = 0;
  int64_t previous = -1;
  for (const SPEVENT& w : words) {
    const detail::TextSpan span{uint32_t(w.lParam), uint32_t(w.wParam)};
    // previous starts at -1 so that a word at position 0 passes.
    EXPECT_GT(w.lParam, previous) << "positions strictly increase";
    previous = w.lParam;
    while (k < expected.size() && expected[k].pos < span.pos) ++k;
    // Both lists are in text order, and k has just skipped the expected words before this event. A
    // missing event thus costs one match and does not shift the rest: expected positions 0, 4, 9
    // against events 0, 9 give two matches.
    if (k < expected.size() && expected[k] == span) {
      ++matched, ++k;
    } else {
      ADD_FAILURE() << "not a reader word at " << span.pos << " length " << span.len;
    }
  }
  // A few words may lack an event, though an event that is no reader word fails above: of 400
  // expected words, 398 must match.
  EXPECT_GE(double(matched), double(expected.size()) * 0.995);
}

TEST_F(VoiceFileTest, MarkupWordsArePositionsInTheMarkup) {
  const std::u16string text = u"  <speak>Hello <emphasis>brave</emphasis> world.</speak>";
  // Leaving out SPF_IS_NOT_XML lets the tags be taken as markup and not read aloud.
  Render(text, 0, 100, SPF_ASYNC);
  const auto words = log->OfKind(SPEI_WORD_BOUNDARY);
  std::vector<std::u16string> spoken;
  // The cut is made in the original string, tags and leading spaces included: "Hello" is at 9,
  // after two spaces and the seven characters of the speak tag.
  for (const SPEVENT& w : words) spoken.push_back(text.substr(size_t(w.lParam), w.wParam));
  EXPECT_EQ(spoken, (std::vector<std::u16string>{u"Hello", u"brave", u"world"}));
}

TEST_F(VoiceFileTest, ExistingFileIsReplaced) {
  const std::string path = dir.File("old.wav");
  // The old content is no WAV data, so two channels can be read back only if the start of the file
  // was rewritten.
  test::WriteFile(path, std::string(100000, 'x'));
  ASSERT_EQ(RenderToFile(*voice, u"New.", path), S_OK);
  const test::WavContent wav = ReadWav(path);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_GT(wav.Frames(), 0u);
}

TEST_F(VoiceFileTest, FileThatCannotBeCreatedIsReported) {
  const std::string path = dir.File("no/such/folder/x.wav");
  std::shared_ptr<ISpStream> stream;
  ASSERT_EQ(CreateFileStream(&stream), S_OK);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  // The three binds share one stream, so a refused bind must leave it able to judge the next.
  EXPECT_EQ(stream->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS),
            SPERR_FILE_CREATE_FAILED);
  EXPECT_NE(stream->ResultMessage(SPERR_FILE_CREATE_FAILED).find(path), std::string::npos);
  WAVEFORMATEX mono = format;
  mono.nChannels = 1;
  // The folder exists here, which leaves the single channel as the reason to refuse.
  EXPECT_EQ(stream->BindToFile(dir.File("m.wav"), SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &mono, 0),
            SPERR_UNSUPPORTED_FORMAT);
  EXPECT_EQ(stream->BindToFile(std::string(5000, 'a'), SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0),
            SPERR_PATH_TOO_LONG);
}

// A target of any rate and channel count that keeps what it is given.
struct CollectedFrames : detail::FrameTarget {
  CollectedFrames(uint32_t rate, uint16_t channels) : rate(rate), channels(channels) {}
  uint32_t Rate() const override { return rate; }
  uint16_t Channels() const override { return channels; }
  // n counts frames, not samples: 441 stereo frames append 882 values.
  bool WriteFrames(const int16_t* f, size_t n) override {
    samples.insert(samples.end(), f, f + n * channels);
    return true;
  }
  uint32_t rate;
  uint16_t channels;
  std::vector<int16_t> samples;  // interleaved
  // RenderInto fills this and framesRendered; WriteFrames touches neither.
  std::vector<uint64_t> wordFrames;
  uint64_t framesRendered = 0;
};

// Takes frames until it has `room`, then refuses.
struct FramesWithRoom : CollectedFrames {
  explicit FramesWithRoom(size_t room) : CollectedFrames(44100, 1), room(room) {}
  // A block that does not fit is refused whole. Samples and frames can be compared directly
  // because the target is mono.
  bool WriteFrames(const int16_t* f, size_t n) override {
    if (samples.size() + n > room) return false;
    return CollectedFrames::WriteFrames(f, n);
  }
  size_t room;
};

TEST(PipelinedTargetTest, HandsOnEveryFrameInOrderAndTellsARefusal) {
  std::vector<int16_t> frames(441 * 200);
  // The values repeat only after 30011 samples, which is no multiple of the 441-frame block, so
  // swapped or repeated blocks would show.
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = int16_t(i % 30011);
  FramesWithRoom roomy(frames.size()), tight(441 * 50);
  bool refused = false;
  for (FramesWithRoom* inner : {&roomy, &tight}) {
    detail::PipelinedTarget pipe(*inner);
    EXPECT_EQ(pipe.Rate(), 44100u);
    EXPECT_EQ(pipe.Channels(), 1u);
    bool taken = true;
    for (size_t at = 0; at < frames.size() && taken; at += 441) taken = pipe.WriteFrames(frames.data() + at, 441);
    EXPECT_EQ(pipe.Drain(), inner == &roomy);
    // The writer may learn of a refusal later than the block that caused it. If no write in the
    // loop returned false, one more after Drain must.
    if (inner == &tight) refused = !taken || !pipe.WriteFrames(frames.data(), 441);
  }
  EXPECT_EQ(roomy.samples, frames);
  EXPECT_TRUE(refused) << "a refusal reaches the writer";
  EXPECT_TRUE(std::equal(tight.samples.begin(), tight.samples.end(), frames.begin()));
}

// What eSpeak gave for a text, kept to be given again: its output varies a
// little from one synthesis to the next.
struct EngineOutput : detail::EngineSink {
  struct Item {
    Mark mark;
    int pos, len;
    uint64_t sample;
    std::vector<int16_t> audio;  // empty for a mark
  };
  void OnMark(Mark m, int pos, int len, uint64_t sample) override { items.push_back({m, pos, len, sample, {}}); }
  bool OnAudio(const int16_t* s, size_t n) override {
    // Audio goes into the same list as the marks, which keeps their order of arrival. The mark
    // fields are fillers here, since a replay tells audio by its non-empty vector.
    items.push_back({Mark::Word, 0, 0, 0, std::vector<int16_t>(s, s + n)});
    return true;
  }
  bool StopRequested() const override { return false; }
  std::vector<int16_t> Audio() const {
    std::vector<int16_t> all;
    for (const Item& i : items) all.insert(all.end(), i.audio.begin(), i.audio.end());
    return all;
  }
  std::vector<Item> items;
};

// The kept output of a one-piece text through a renderer into the target.
void RenderInto(std::u16string_view text, const EngineOutput& output, CollectedFrames& target) {
  detail::EspeakEngine& espeak = *detail::EspeakEngine::Get(nullptr);
  const std::atomic<bool> stop{false};
  detail::StreamRenderer renderer(text, false, 0, 1, 100, false, target, stop, [&](const detail::TimedEvent& e) {
    if (e.event.eEventId == SPEI_WORD_BOUNDARY) target.wordFrames.push_back(e.frame);
  });
  // The renderer takes the piece first, then its marks and audio, then EndPiece. The engine is
  // passed along, but the sound comes from the kept output.
  ASSERT_TRUE(renderer.NextPiece(espeak, "en-us"));
  for (const EngineOutput::Item& i : output.items) {
    if (i.audio.empty()) renderer.OnMark(i.mark, i.pos, i.len, i.sample);
    else renderer.OnAudio(i.audio.data(), i.audio.size());
  }
  renderer.EndPiece();
  // The kept output covers one piece, so a second one would have nothing to replay.
  ASSERT_FALSE(renderer.NextPiece(espeak, "en-us")) << "the text takes one piece";
  ASSERT_TRUE(renderer.Finish());
  target.framesRendered = renderer.FramesRendered();
}

TEST(FileFormatRenderTest, EachFileFormatGetsOneResamplingStraightFromTheEngine) {
  // WAV and FLAC take 44,100 Hz stereo, MP3 and OGG 44,100 Hz mono, Opus
  // 48,000 Hz mono; the events stay on the 44,100 Hz timeline throughout.
  const std::u16string text = u"Every kind of file gets the voice resampled once, and its words in time.";
  detail::EspeakEngine& espeak = *detail::EspeakEngine::Get(nullptr);
  EngineOutput output;
  detail::SynthRequest request;
  request.text = espeak.PrepareText(text, false).utf8;
  ASSERT_EQ(espeak.Synthesize(request, output), 0);
  CollectedFrames stereo(44100, 2), mono(44100, 1), opus(48000, 1);
  for (CollectedFrames* target : {&stereo, &mono, &opus}) RenderInto(text, output, *target);
  ASSERT_GT(stereo.samples.size(), 2u * 44100);
  std::vector<int16_t> left;
  for (size_t i = 0; i < stereo.samples.size(); i += 2) left.push_back(stereo.samples[i]);
  EXPECT_EQ(mono.samples, left) << "mono is the stereo file's voice, sample for sample";

  // The engine's own audio through one resampler, in one call.
  detail::Resampler once(double(espeak.SampleRate()), 48000);
  std::vector<int16_t> expected;
  const std::vector<int16_t> audio = output.Audio();
  once.Process(audio.data(), audio.size(), expected);
  // Flush comes after the last Process and appends the resampler's remaining tail.
  once.Flush(expected);
  // The renderer got the audio in the engine's blocks and this resampler in one call, so exact
  // equality also shows that block borders leave no trace.
  EXPECT_EQ(opus.samples, expected);

  ASSERT_FALSE(stereo.wordFrames.empty());
  // A word one second in is at frame 44100 for both targets, though Opus has 48000 frames by then.
  EXPECT_EQ(opus.wordFrames, stereo.wordFrames);
  EXPECT_NEAR(double(opus.framesRendered), double(stereo.framesRendered), 1.0);
}

}  // namespace
}  // namespace tovrin::speech
