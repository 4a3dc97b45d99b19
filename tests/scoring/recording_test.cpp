/*
 * Builds 16-bit samples in memory and checks two things with them: which sounds the level
 * measurement takes for a voice, and what a recording looks like after a trip through a file.
 * Stretches of tone or noise are set one after another or laid over each other, so a voice between
 * pauses or over hiss needs no recorded audio. Each file test has a temporary folder of its own,
 * so looking at its entries shows leftovers.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "rendered_speech.h"
#include "scoring/recording_file.h"
#include "scoring/sound_level.h"
#include "temp_dir.h"

namespace tovrin::scoring {
namespace {

// `seconds` of a 300 Hz tone at `dbfs` (RMS), or of white noise at that level.
std::vector<int16_t> Sound(double seconds, double dbfs, bool noise = false) {
  std::vector<int16_t> samples(size_t(seconds * Recording::kRate));
  // From level to amplitude: -20 dBFS gives 32768 * 0.1 = 3276.8 RMS, and a sine needs the square
  // root of 2 times that as its peak, about 4634. At -120 dBFS the peak is about 0.05, which the
  // cast cuts to 0, so such a tone is digital silence.
  const double rms = 32768 * std::pow(10, dbfs / 20);
  // The fixed seed gives the same noise on every call, so a case cannot pass in one run and fail
  // in the next.
  std::mt19937 random(7);
  std::normal_distribution<double> gauss(0, rms);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(std::clamp(
        noise ? gauss(random) : rms * std::sqrt(2) * std::sin(2 * M_PI * 300 * double(i) / Recording::kRate),
        -32768.0, 32767.0));
  return samples;
}

std::vector<int16_t> Joined(std::initializer_list<std::vector<int16_t>> parts) {
  std::vector<int16_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The result is as long as `a`; what `b` has beyond that is dropped. The sum is formed as int and
// clamped, so loud peaks clip instead of wrapping round.
std::vector<int16_t> Mixed(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] = int16_t(std::clamp(a[i] + b[i], -32768, 32767));
  return a;
}

struct LevelCase {
  const char* name;
  std::vector<int16_t> samples;
  bool heard;
  double voicedSeconds;
};

// GoogleTest finds this by the argument's namespace and prints the name in failures instead of the
// struct's bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class SoundLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SoundLevelTest, TellsVoiceFromSilenceAndSteadyNoise) {
  const LevelCase& c = GetParam();
  const SoundLevel level = MeasureLevel(c.samples.data(), c.samples.size(), Recording::kRate);
  EXPECT_EQ(level.HeardSound(), c.heard);
  EXPECT_NEAR(level.voicedSeconds, c.voicedSeconds, 0.05);
}

// Voiced time and being heard are separate: 0.06 s of tone is measured as voiced but is too short
// to count. The steady hiss at -35 dBFS is louder than the -40 under the voice and still must not
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLevelTest,
    ::testing::Values(
        LevelCase{"DigitalSilence", std::vector<int16_t>(32000, 0), false, 0}, LevelCase{"Empty", {}, false, 0},
        LevelCase{"QuietRoom", Sound(2, -60, true), false, 0},
        LevelCase{"SteadyHiss", Sound(2, -35, true), false, 0},
        LevelCase{"VoiceInSilence", Joined({Sound(1, -120), Sound(0.5, -25), Sound(1, -120)}), true, 0.5},
        LevelCase{"VoiceOverHiss",
                  Mixed(Joined({Sound(1, -120), Sound(0.5, -20), Sound(1, -120)}), Sound(2.5, -40, true)), true,
                  0.5},
        LevelCase{"TooShortToBeSpeech", Joined({Sound(1, -120), Sound(0.06, -25), Sound(1, -120)}), false, 0.06}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordingFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(RecordingFileTest, WritesAndReadsBackA16KilohertzRecording) {
  Recording recording{Sound(0.5, -20)};
  std::string error;
  ASSERT_TRUE(WriteRecordingFile(recording, dir.File("take.wav"), &error)) << error;
  const RecordingFile read = ReadRecordingFile(dir.File("take.wav"));
  ASSERT_TRUE(read.recording) << read.error;
  EXPECT_EQ(read.recording->samples, recording.samples);
  EXPECT_EQ(test::ReadWav(dir.File("take.wav")).rate, 16000);
}

TEST_F(RecordingFileTest, BringsAnyRateAndChannelsTo16KilohertzMono) {
  test::WavContent stereo;
  stereo.rate = 44100;
  stereo.channels = 2;
  for (int i = 0; i < 44100; ++i) {  // one second of a tone on the left only
    stereo.samples.push_back(int16_t(16000 * std::sin(2 * M_PI * 300 * i / 44100.0)));
    stereo.samples.push_back(0);
  }
  ASSERT_TRUE(test::CopyAs(stereo, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, dir.File("stereo.flac")));
  const RecordingFile read = ReadRecordingFile(dir.File("stereo.flac"));
  ASSERT_TRUE(read.recording) << read.error;
  EXPECT_NEAR(read.recording->Seconds(), 1.0, 0.01);
  int peak = 0;
  for (int16_t s : read.recording->samples) peak = std::max(peak, std::abs(int(s)));
  // A left peak of 16000 averaged with a silent right channel is (16000 + 0) / 2 = 8000; the left
  // channel alone would give 16000.
  EXPECT_NEAR(peak, 8000, 300) << "the two channels mixed";
}

TEST_F(RecordingFileTest, RefusesAFileTooLongToHold) {
  test::WavContent longFile;
  longFile.rate = 8000;
  longFile.channels = 1;
  // One second over the limit: with 600 seconds, 601 * 8000 = 4,808,000 samples.
  longFile.samples.assign(size_t((kMaxRecordingFileSeconds + 1) * 8000), 0);
  ASSERT_TRUE(test::CopyAs(longFile, SF_FORMAT_WAV | SF_FORMAT_PCM_16, dir.File("long.wav")));
  const RecordingFile read = ReadRecordingFile(dir.File("long.wav"));
  EXPECT_FALSE(read.recording);
  EXPECT_NE(read.error.find("longer than 600 seconds"), std::string::npos) << read.error;
}

TEST_F(RecordingFileTest, AFailedWriteLeavesNothingBehind) {
  std::string error;
  EXPECT_FALSE(WriteRecordingFile(Recording{Sound(0.1, -20)}, dir.File("no-folder/take.wav"), &error));
  EXPECT_NE(error.find("no-folder/take.wav"), std::string::npos) << error;
  // Neither a partial file nor the missing folder may have been created.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(RecordingFileTest, ReplacesAnOldFileWhole) {
  test::WriteFile(dir.File("take.wav"), "old");
  std::string error;
  ASSERT_TRUE(WriteRecordingFile(Recording{Sound(0.1, -20)}, dir.File("take.wav"), &error)) << error;
  EXPECT_EQ(test::ReadWav(dir.File("take.wav")).Frames(), 1600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace tovrin::scoring
