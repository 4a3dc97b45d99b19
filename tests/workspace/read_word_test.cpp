// Reading the word at the caret on the real window and the test sink: a
// word with a recording plays it, any other word is spoken, a word that
// could name a path elsewhere is never looked up.
#include <QTest>
#include <QTextEdit>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "main_window_fixture.h"
#include "monitor_recorder.h"

namespace tovrin::test {
namespace {

constexpr int kToneHz = 440;
constexpr double kToneSeconds = 0.6;

// A recording: a pure tone, as an MP3 file at 22,050 Hz mono.
void WriteToneMp3(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<short> samples(size_t(22050 * kToneSeconds));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = short(12000 * std::sin(2 * M_PI * kToneHz * double(i) / 22050));
  sf_write_short(file, samples.data(), sf_count_t(samples.size()));
  sf_close(file);
}

// What was heard: how long it sounded and its rate of sign changes per second.
struct Heard {
  double seconds = 0;
  double crossingsPerSecond = 0;
};

Heard Listen(const MonitorRecorder& recorder) {
  const std::vector<int16_t> sound = SoundOnly(recorder.Samples());
  Heard heard;
  const size_t frames = sound.size() / 2;
  if (frames == 0) return heard;
  heard.seconds = double(frames) / MonitorRecorder::kRate;
  size_t crossings = 0;
  for (size_t i = 1; i < frames; ++i) crossings += (sound[2 * i - 2] < 0) != (sound[2 * i] < 0);
  heard.crossingsPerSecond = double(crossings) / heard.seconds;
  return heard;
}

class ReadWordTest : public MainWindowTest {
 protected:
  // Puts the caret at `caret` in the text and runs the command; what the sink played.
  Heard ReadWordAt(const char* text, int caret, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    work().textBox->setPlainText(QString::fromUtf8(text));
    QTextCursor cursor = work().textBox->textCursor();
    cursor.setPosition(caret);
    work().textBox->setTextCursor(cursor);
    MonitorRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Start(&error)) << error;
    work().OnReadWord();
    recorder.WaitForSoundThenSilence(44100 / 2, limit);
    recorder.Stop();
    return Listen(recorder);
  }
  static std::string Recording(const std::string& relative) { return home() + "/" + relative; }
};

// A word at the caret, a recording in the data folder, and whether the
// recording is what is heard.
struct WordCase {
  const char* name;
  const char* recording;  // relative to the program folder
  const char* text;
  int caret;
  bool recordingPlayed;
};

const WordCase kWordCases[] = {
    {"AWordWithARecordingPlaysIt", "voice/h/hello.mp3", "say hello, world", 7, true},
    // 'hello,' is looked up with its comma, finds nothing and is spoken.
    {"AWordWithoutARecordingIsSpoken", "voice/h/hello.mp3", "say hello, world", 9, false},
    // "/hello" would name voice/hello.mp3 through the slash: a path outside the letter folders.
    {"AWordWithASlashIsSpokenNotLookedUp", "voice/hello.mp3", "and /hello", 5, false},
    // The line break after it is no part of the word ("hello。" in the engine's copy).
    {"AWordAtALineEndFindsItsRecording", "voice/h/hello.mp3", "say hello\nworld", 9, true},
};

class ReadWordTableTest : public ReadWordTest, public testing::WithParamInterface<WordCase> {};

TEST_P(ReadWordTableTest, PlaysTheRecordingOrSpeaksTheWord) {
  const WordCase& c = GetParam();
  WriteToneMp3(Recording(c.recording));
  const Heard heard = ReadWordAt(c.text, c.caret);
  std::filesystem::remove_all(Recording("voice"));
  const double tone = 2 * kToneHz;
  if (c.recordingPlayed) {
    EXPECT_NEAR(heard.seconds, kToneSeconds, 0.1);
    EXPECT_NEAR(heard.crossingsPerSecond, tone, tone * 0.05) << "not the recorded tone";
  } else {
    EXPECT_GT(heard.seconds, 0.2);
    EXPECT_GT(std::abs(heard.crossingsPerSecond - tone), tone * 0.05) << "the recording was played";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadWordTableTest, testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The word through the pronunciation dictionary: a rule makes "cat" a long
// reading, unless the word has a recording, which is what is heard then.
struct RuleCase {
  const char* name;
  bool rule;
  bool recording;
};

TEST_F(ReadWordTest, AWordWithARuleIsSaidAsTheRuleSaysUnlessItHasARecording) {
  const RuleCase cases[] = {{"NoRule", false, false}, {"Rule", true, false}, {"RuleAndRecording", true, true}};
  std::optional<double> plain;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.recording) WriteToneMp3(Recording("voice/c/cat.mp3"));
    main().speech.lexicon =
        c.rule ? std::make_shared<const Lexicon>(std::vector<LexiconRule>{{"cat", "hippopotamus and crocodile"}})
               : nullptr;
    const Heard heard = ReadWordAt("a cat here", 3);
    main().speech.lexicon = nullptr;
    std::filesystem::remove_all(Recording("voice"));
    if (!c.rule) {
      plain = heard.seconds;
      EXPECT_GT(heard.seconds, 0.1);
    } else if (c.recording) {
      EXPECT_NEAR(heard.seconds, kToneSeconds, 0.1) << "not the recording";
    } else {
      ASSERT_TRUE(plain);
      EXPECT_GT(heard.seconds, *plain + 0.8) << "the word as written, not the rule's reading";
    }
  }
}

TEST_F(ReadWordTest, NothingIsSaidForABlankAtTheCaret) {
  EXPECT_EQ(ReadWordAt("two  spaces", 4, std::chrono::seconds(2)).seconds, 0.0);
}

TEST_F(ReadWordTest, NothingIsQueuedWhileReadingIsPaused) {
  work().textBox->setPlainText(QStringLiteral("Reading goes on."));
  work().OnStartReading();
  work().OnPauseReading();
  speech::SPVOICESTATUS before, after;
  main().speech.voice->GetStatus(&before, nullptr);
  QTextCursor cursor = work().textBox->textCursor();
  cursor.setPosition(3);
  work().textBox->setTextCursor(cursor);
  work().OnReadWord();
  main().speech.voice->GetStatus(&after, nullptr);
  EXPECT_EQ(after.ulLastStreamQueued, before.ulLastStreamQueued);
  EXPECT_EQ(work().readState.value(), Paused);
}

}  // namespace
}  // namespace tovrin::test
