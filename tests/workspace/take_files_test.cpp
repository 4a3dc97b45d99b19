// The learner's recordings written into a folder, one sentence a file with
// its subtitles; a folder holding one of the names is left as it was.
#include "workspace/take_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scoring/recording_file.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

// A sawtooth that climbs from -10000 to 9500 in steps of 500 and starts again after 40 samples, so
// a dropped or shifted sample shows when the recording is compared.
scoring::Recording Tone(double seconds) {
  scoring::Recording r;
  r.samples.resize(size_t(seconds * scoring::Recording::kRate));
  for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = int16_t((i % 40) * 500 - 10000);
  return r;
}

TEST(TakeFilesTest, EachSentenceItsRecordingAndSubtitles) {
  test::TempDir dir;
  const std::vector<SavedTake> takes = {{"Go now.", Tone(1.5)}, {"Come back, \u4f60\u597d.", Tone(0.5)}};
  std::string error;
  ASSERT_TRUE(WriteTakeFiles(takes, dir.path(), &error)) << error;
  for (size_t i = 0; i < takes.size(); ++i) {
    SCOPED_TRACE(i);
    // The name carries no extension: the sound and both subtitle files share this base.
    const std::string base = dir.File(TakeFileName(i));
    const scoring::RecordingFile read = scoring::ReadRecordingFile(base + ".wav");
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->samples, takes[i].recording.samples);
    const std::string lrc = test::ReadFile(base + ".lrc");
    const std::string srt = test::ReadFile(base + ".srt");
    // Each take has a file of its own, so its subtitles start at zero and not where the previous
    // take ended.
    EXPECT_NE(lrc.find("[00:00.00]" + takes[i].sentence), std::string::npos) << lrc;
    // The end time is the length of the recording: 1.5 seconds gives 00:00:01,500.
    EXPECT_NE(srt.find("00:00:00,000 --> 00:00:0" + std::string(i == 0 ? "1,500" : "0,500")), std::string::npos) << srt;
    EXPECT_NE(srt.find(takes[i].sentence), std::string::npos) << srt;
  }
  EXPECT_EQ(TakeFileName(0), "跟读001");
}

TEST(TakeFilesTest, AFolderThatHoldsANameIsLeftAlone) {
  test::TempDir dir;
  // The second take's name is the one in use, so a writer that checked each name only on reaching
  // it would already have left 跟读001.wav behind.
  test::WriteFile(dir.File("跟读002.srt"), "the user's own");
  std::string error;
  EXPECT_FALSE(WriteTakeFiles({{"One.", Tone(0.2)}, {"Two.", Tone(0.2)}}, dir.path(), &error));
  EXPECT_NE(error.find("跟读002.srt"), std::string::npos) << error;
  EXPECT_EQ(test::ReadFile(dir.File("跟读002.srt")), "the user's own");
  EXPECT_FALSE(std::filesystem::exists(dir.File("跟读001.wav"))) << "nothing is written";
  EXPECT_FALSE(WriteTakeFiles({{"One.", Tone(0.2)}}, dir.File("missing"), &error));
  EXPECT_NE(error.find("不存在"), std::string::npos) << error;
}

}  // namespace
}  // namespace tovrin
