// Audio file streams: every type holds the rendered audio; a file appears
// complete or not at all; a failed write is reported.
#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "runtime_test_wav.h"
#include "speech/runtime/audio_file_stream.h"
#include "speech/runtime/audio_file_tags.h"
#include "tovrin/speech_runtime.h"
#include "tovrin/voice_stream.h"
#include "temp_dir.h"

namespace tovrin::speech {
namespace {

using test::ReadWav;
using test::TempDir;

// Renders text into a new file of the type; the result of Close.
// The file's failure, when there is one, with the stream's reason in *why.
HRESULT RenderInto(SpVoice& voice, std::u16string_view text, const std::string& path, AudioFileType type,
                   std::string* why = nullptr) {
  // Speaks only when the output opened, but closes it in either case. An earlier failure wins over
  // the result of Close, since it is the cause.
  ScopedFileOutput output(voice, path, type);
  HRESULT hr = output.result();
  if (output) hr = voice.Speak(text, SPF_IS_NOT_XML, nullptr);
  const HRESULT closed = output.Close();
  // Read after Close, so that a failure met only while finishing the file is included.
  if (why) *why = output.error();
  return Failed(hr) ? hr : closed;
}

// The directory gives its entries in no fixed order, so the tests compare the list itself only
// where one name is expected, and otherwise its size.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Members are destroyed in reverse order: the voice goes first, then the folder with the files it
// wrote.
class AudioFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL); }
  TempDir dir;
  std::unique_ptr<SpVoice> voice;
};

// What libsndfile should report for a file of each type. Ogg and Opus share one container value,
// so the rate, 44,100 against 48,000, is what tells them apart here.
struct TypeCase {
  const char* name;
  AudioFileType type;
  int container;  // libsndfile's major format
  int rate;
  int channels;
};

const TypeCase kTypes[] = {
    {"Wav", AudioFileType::Wav, SF_FORMAT_WAV, 44100, 2},
    {"Mp3", AudioFileType::Mp3, SF_FORMAT_MPEG, 44100, 1},
    {"Ogg", AudioFileType::Ogg, SF_FORMAT_OGG, 44100, 1},
    {"Flac", AudioFileType::Flac, SF_FORMAT_FLAC, 44100, 2},
    {"Opus", AudioFileType::Opus, SF_FORMAT_OGG, 48000, 1},
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in Test a second time.
class AudioFileTypeTest : public AudioFileTest, public testing::WithParamInterface<TypeCase> {};

// The WAV made from the same text serves as the measure for the other types, and for Wav itself it
// shows that two renderings agree in length.
TEST_P(AudioFileTypeTest, HoldsTheRenderedSpeechForItsWholeLength) {
  const TypeCase& c = GetParam();
  const std::u16string text = u"Every kind of file holds the same words, one after another.";
  const std::string reference = dir.File("reference.wav");
  const std::string path = dir.File(std::string("speech.") + AudioFileExtension(c.type));
  std::string why;
  ASSERT_EQ(RenderInto(*voice, text, reference, AudioFileType::Wav, &why), S_OK) << why;
  ASSERT_EQ(RenderInto(*voice, text, path, c.type, &why), S_OK) << why;
  const test::WavContent wav = ReadWav(reference), file = ReadWav(path);
  ASSERT_TRUE(file.Opened()) << path;
  // The mask removes the sample encoding and leaves the container.
  EXPECT_EQ(file.format & SF_FORMAT_TYPEMASK, c.container);
  EXPECT_EQ(file.rate, c.rate);
  EXPECT_EQ(file.channels, c.channels);
  // Compared in seconds, because the rates differ: three seconds are 132,300 frames at 44,100 Hz
  // but 144,000 at 48,000 Hz.
  const double seconds = double(file.Frames()) / file.rate, expected = double(wav.Frames()) / wav.rate;
  // Without this, two empty renderings would agree with each other and pass.
  EXPECT_GT(expected, 2.0);
  EXPECT_NEAR(seconds, expected, expected * 0.01);
  // A file of the right length could still be silent; the peak shows that speech is in it.
  EXPECT_GT(test::PeakIn(file), 3000);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioFileTypeTest, testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFileTest, WavAndFlacKeepEverySample) {
  std::vector<int16_t> frames(2 * 30000);
  // Values run from -10000 to 9999 and start -10000, -2081, 5838. 7919 and 20000 have no common
  // factor, so no value returns within 20,000 samples, and a dropped or shifted stretch cannot
  // match by chance.
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = int16_t((i * 7919) % 20000) - 10000;
  for (AudioFileType type : {AudioFileType::Wav, AudioFileType::Flac}) {
    const std::string path = dir.File(std::string("exact.") + AudioFileExtension(type));
    detail::AudioFileStream stream(type);
    const WAVEFORMATEX format = CdQualityStereoFormat();
    ASSERT_EQ(stream.BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
    ASSERT_TRUE(stream.WriteFrames(frames.data(), 10000));
    // The offset counts samples and the length counts frames: 10,000 stereo frames are already
    // written, which is 20,000 samples. Two writes of unequal size also test the seam between
    // them.
    ASSERT_TRUE(stream.WriteFrames(frames.data() + 20000, 20000));
    ASSERT_EQ(stream.Close(), S_OK);
    EXPECT_EQ(ReadWav(path).samples, frames) << path;
  }
}

// Bytes this process has written with write calls so far.
uint64_t BytesWrittenByThisProcess() {
  // Each line of this file is a name and a number. wchar counts the bytes handed to write calls by
  // the whole process, whether or not they reached a disk, so a caller takes the difference of two
  // readings. The result is 0 when the counter cannot be read.
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

// A folder on a file system that cannot insert room at the front of a file
// (tmpfs), or nothing where there is none.
std::optional<std::string> FolderWithoutInserts() {
  struct statfs fs;
  // /dev/shm has to exist, be a tmpfs and be writable; otherwise there is no folder to offer and
  // the test is skipped.
  if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC || ::access("/dev/shm", W_OK) != 0)
    return std::nullopt;
  std::string folder = "/dev/shm/tovrin-test-XXXXXX";
  // mkdtemp replaces the X's in the string's own buffer, so folder holds the real name afterwards.
  // The caller has to remove the folder.
  if (!::mkdtemp(folder.data())) return std::nullopt;
  return folder;
}

const AudioFileTags kTags{"Title", "Voice", "Program"};

// The title libsndfile reads from a file's tags.
std::string TitleOf(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return "(unreadable)";
  // The text belongs to the open file, so it is copied before sf_close. A file without a title
  // gives an empty string, which differs from one that cannot be opened.
  const char* title = sf_get_string(file, SF_STR_TITLE);
  std::string text = title ? title : "";
  sf_close(file);
  return text;
}

struct WavLayoutCase {
  const char* name;
  bool insertsRoom;      // the folder's file system can insert room at the front of a file (ext4 here)
  uint64_t plainLimit;   // stands in for the 4 GiB of a plain WAV file
  int format;            // what libsndfile reads
  size_t headerBytes;    // 0: any (44 and the block inserted)
};

// At 4 bytes a stereo frame this is 360,000 bytes of audio.
constexpr uint64_t kLayoutFrames = 90000;

// A limit of 360,000 bytes equals the data exactly, and the file stays a plain WAV; 200,000 is
// exceeded and calls for RF64. Where no room can be inserted, the header is 80 bytes from the
// start: 12 for the RIFF head, 36 for a chunk that is junk or holds the 64-bit sizes, 24 for the
// format and 8 for the data head. Without that chunk it is 44.
const WavLayoutCase kWavLayouts[] = {
    {"SmallStaysAPlainWav", true, kLayoutFrames * 4, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44},
    {"LargeBecomesRf64", true, 50000 * 4, SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 0},
    {"SmallKeepsAJunkChunkWhereNoRoomIsInserted", false, kLayoutFrames * 4, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 80},
    {"LargeBecomesRf64WhereNoRoomIsInserted", false, 50000 * 4, SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 80},
};

class WavLayoutTest : public AudioFileTest, public testing::WithParamInterface<WavLayoutCase> {};

TEST_P(WavLayoutTest, TheHeaderFitsTheDataWhichIsWrittenOnce) {
  const WavLayoutCase& c = GetParam();
  const std::optional<std::string> folder = c.insertsRoom ? dir.path() : FolderWithoutInserts();
  // The folder is missing only in the cases that need a tmpfs; the others use the fixture's own.
  if (!folder) GTEST_SKIP() << "no tmpfs folder to write in";
  std::vector<int16_t> frames(2 * kLayoutFrames);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = int16_t((i * 7919) % 20000) - 10000;
  const std::string path = *folder + "/speech.wav";
  const uint64_t writtenBefore = BytesWrittenByThisProcess();
  {
    // The inner scope destroys the stream before the second reading of the counter, so whatever it
    // writes up to its end is counted.
    detail::AudioFileStream stream(AudioFileType::Wav);
    const WAVEFORMATEX format = CdQualityStereoFormat();
    ASSERT_EQ(stream.BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
    ASSERT_EQ(stream.SetTags(kTags), S_OK);
    // Lowers the limit so that the change to RF64 can be tested with a small file instead of one
    // past 4 GiB.
    stream.SetPlainWavLimit(c.plainLimit);
    // Three writes of 30,000 frames. The lower limit of 200,000 bytes is 50,000 frames, so it is
    // crossed in the middle of the second write, not at a boundary.
    for (size_t at = 0; at < kLayoutFrames; at += 30000) ASSERT_TRUE(stream.WriteFrames(frames.data() + 2 * at, 30000));
    ASSERT_EQ(stream.Close(), S_OK) << stream.ResultMessage(SPERR_FILE_WRITE_FAILED);
  }
  // Writing the audio a second time would add 360,000 bytes. The check below allows half of that,
  // 180,000, on top of the file's size, which leaves ample room for a header written twice.
  const uint64_t written = BytesWrittenByThisProcess() - writtenBefore;
  const test::WavContent wav = ReadWav(path);
  const std::string title = TitleOf(path);
  const uint64_t fileBytes = std::filesystem::file_size(path), dataBytes = kLayoutFrames * 4;
  const std::vector<std::string> files = FilesIn(*folder);
  // This folder lies outside the fixture's, which would not remove it. All that the checks need
  // has been read by now, so a failing check leaves nothing behind.
  if (!c.insertsRoom) std::filesystem::remove_all(*folder);
  EXPECT_EQ(wav.format, c.format);
  EXPECT_EQ(wav.samples, frames);
  // The tags' LIST chunk follows the data.
  const uint64_t tagBytes = detail::WavInfoChunk(kTags).size();
  if (c.headerBytes) {
    EXPECT_EQ(fileBytes - dataBytes - tagBytes, c.headerBytes);
  }
  // Where room was inserted, the exact header size is left open, but it may not exceed the 44
  // bytes and one block of 64 KiB.
  EXPECT_LE(fileBytes - dataBytes - tagBytes, 65536u + 44);
  EXPECT_EQ(title, "Title") << "the tags are read back";
  // A header may be written twice, the audio only once.
  EXPECT_LT(written, fileBytes + dataBytes / 2) << "the audio was written more than once";
  EXPECT_EQ(files, std::vector<std::string>{"speech.wav"}) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Table, WavLayoutTest, testing::ValuesIn(kWavLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFileTest, FramesAtTheFilesOwnRateComeAfterThoseGivenAt44100) {
  // An Opus file: a second of silence at 44,100 Hz stereo (as a practice
  // pause is written), then a tone at the file's 48,000 Hz mono (as speech
  // is rendered). The tone begins where the second ends, not with the last
  // 10 ms of the silence, which the resampler still held, after it.
  const std::string path = dir.File("pause-then-tone.opus");
  detail::AudioFileStream stream(AudioFileType::Opus);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  ASSERT_EQ(stream.BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
  ASSERT_EQ(stream.FileRate(), 48000u);
  ASSERT_EQ(stream.FileChannels(), 1u);
  // One second, which becomes 48,000 samples in the file; the tone should start there.
  const std::vector<int16_t> silence(2 * 44100, 0);
  ASSERT_TRUE(stream.WriteFrames(silence.data(), 44100));
  std::vector<int16_t> tone(24000);
  // The tone passes the threshold of 2000 used below at its sixth sample (8000 x sin 0.3 is about
  // 2364), so the search finds its start well within the 48 samples allowed.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(8000 * std::sin(double(i) * 0.06));
  ASSERT_TRUE(stream.WriteFileFrames(tone.data(), tone.size()));
  ASSERT_EQ(stream.Close(), S_OK) << stream.ResultMessage(SPERR_FILE_WRITE_FAILED);
  const test::WavContent file = ReadWav(path);
  ASSERT_EQ(file.rate, 48000);
  // The file is mono, so an index into the samples is also a frame number.
  const auto loud = std::find_if(file.samples.begin(), file.samples.end(), [](int16_t s) { return std::abs(s) > 2000; });
  ASSERT_NE(loud, file.samples.end());
  EXPECT_NEAR(double(loud - file.samples.begin()), 48000.0, 48.0) << "within a millisecond";
  // 48,000 samples of silence and 24,000 of tone, with 10 ms of tolerance. It shows that the
  // silence was neither cut nor lengthened to put the tone in place.
  EXPECT_NEAR(double(file.Frames()), 72000.0, 480.0);
}

// Tags are written with the audio, so they come first; lyrics are an MP3's only.
TEST(AudioFileTagsTest, TagsGoBeforeTheAudio) {
  TempDir dir;
  const WAVEFORMATEX format = CdQualityStereoFormat();
  const std::vector<int16_t> frames(2 * 100, 1000);
  detail::AudioFileStream unbound(AudioFileType::Ogg);
  // There is no file to tag before BindToFile, so the call fails.
  EXPECT_EQ(unbound.SetTags({"T", "A", "S"}), E_FAIL);
  for (AudioFileType type : {AudioFileType::Wav, AudioFileType::Mp3, AudioFileType::Ogg, AudioFileType::Flac,
                             AudioFileType::Opus}) {
    SCOPED_TRACE(AudioFileExtension(type));
    detail::AudioFileStream stream(type);
    ASSERT_EQ(stream.BindToFile(dir.File(std::string("t.") + AudioFileExtension(type)), SPFM_CREATE_ALWAYS,
                                SPDFID_WaveFormatEx, &format, 0),
              S_OK);
    EXPECT_EQ(stream.SetTags({"T", "A", "S"}), S_OK);
    ASSERT_TRUE(stream.WriteFrames(frames.data(), 100));
    // Once the first frames are written the tags are refused, and the reason says so. The stream
    // itself is unharmed: Close still succeeds.
    EXPECT_EQ(stream.SetTags({"Later", "A", "S"}), E_FAIL);
    EXPECT_NE(stream.ResultMessage(E_FAIL).find("before its audio"), std::string::npos);
    // Lyrics, unlike tags, are accepted after the audio. For the other types S_FALSE means that
    // nothing was done, which is not a failure.
    EXPECT_EQ(stream.SetLyrics("[00:00.00]Hi"), type == AudioFileType::Mp3 ? S_OK : S_FALSE);
    EXPECT_EQ(stream.Close(), S_OK);
  }
}

// Only what follows the last dot of the file name counts, in upper or lower case. A dot in a
// folder name, as in "/music.mp3/lesson", gives no type, and neither does an extension that is not
// in the set, such as "oga".
TEST(AudioFileTypeForPathTest, TheExtensionNamesTheType) {
  const std::pair<const char*, std::optional<AudioFileType>> cases[] = {
      {"/a/lesson.wav", AudioFileType::Wav},  {"LESSON.MP3", AudioFileType::Mp3},
      {"x.Ogg", AudioFileType::Ogg},          {"/a.b/c.flac", AudioFileType::Flac},
      {"talk.opus", AudioFileType::Opus},     {"lesson", std::nullopt},
      {"/music.mp3/lesson", std::nullopt},    {"lesson.wav.txt", std::nullopt},
      {"lesson.oga", std::nullopt},           {"lesson.", std::nullopt},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(AudioFileTypeForPath(path), type) << path;
}

// Lowers this process's file-size limit for the life of the object, with the
// signal ignored so a write past it fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The signal is ignored before the limit is lowered, since its default action ends the
    // process. The destructor goes the other way: it raises the limit first and then restores the
    // handler.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    // Only the soft limit is lowered. The hard limit stays, because a process without privileges
    // could not raise it again.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

class FailedWriteTest : public AudioFileTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(FailedWriteTest, IsReportedAndLeavesTheOldFileAlone) {
  const std::string path = dir.File("lesson.out");
  test::WriteFile(path, "the user's old file");
  HRESULT hr = S_OK;
  std::string why;
  {
    // 16,384 bytes hold less than a tenth of a second of WAV audio at 176,400 bytes a second. The
    // limit applies to every file the process writes, so the scope covers the rendering alone; the
    // old file is written before it.
    FileSizeLimit limit(16 * 1024);
    hr = RenderInto(*voice, u"This sentence takes several seconds of audio to speak, far more than fits.",
                    path, GetParam().type, &why);
  }
  EXPECT_EQ(hr, SPERR_FILE_WRITE_FAILED);
  // The system's text for a write past the size limit, passed on with the path the caller asked
  // for.
  EXPECT_NE(why.find("File too large"), std::string::npos) << why;
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_EQ(test::ReadFile(path), "the user's old file");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"lesson.out"}) << "a temporary file was left";
}

// Elements 0, 1 and 4 of kTypes: Wav, Mp3 and Opus.
INSTANTIATE_TEST_SUITE_P(Table, FailedWriteTest,
                         testing::Values(kTypes[0], kTypes[1], kTypes[4]),
                         [](const auto& info) { return std::string(info.param.name); });

// Each voice keeps the reason of its own failure: a second voice failing
// with the same code never takes the place of the first one's reason.
TEST_F(AudioFileTest, TwoVoicesNeverMixTheirReasons) {
  std::unique_ptr<SpVoice> other;
  ASSERT_EQ(SpVoice::Create(&other), S_OK) << ResultMessage(E_FAIL);
  const std::string first = dir.File("first.wav"), second = dir.File("second.wav");
  // Returns the failure the voice recorded in its status, not the result of Speak. The output is
  // gone when the lambda returns, so the reasons read below must outlive the stream they came
  // from.
  auto failWrite = [](SpVoice& voice, const std::string& path) {
    ScopedFileOutput output(voice, path, AudioFileType::Wav);
    EXPECT_TRUE(output) << output.error();
    voice.Speak(u"This sentence takes several seconds of audio to speak, far more than fits.", SPF_IS_NOT_XML,
                nullptr);
    SPVOICESTATUS status;
    voice.GetStatus(&status, nullptr);
    return status.hrLastResult;
  };
  {
    FileSizeLimit limit(16 * 1024);
    ASSERT_EQ(failWrite(*voice, first), SPERR_FILE_WRITE_FAILED);
    ASSERT_EQ(failWrite(*other, second), SPERR_FILE_WRITE_FAILED);
  }
  // Both reasons are read after both failures. If they shared one place, the second would have
  // replaced the first, and mine would name second.wav.
  const std::string mine = voice->ResultMessage(SPERR_FILE_WRITE_FAILED);
  const std::string theirs = other->ResultMessage(SPERR_FILE_WRITE_FAILED);
  EXPECT_NE(mine.find(first), std::string::npos) << mine;
  EXPECT_EQ(mine.find(second), std::string::npos) << mine;
  EXPECT_NE(theirs.find(second), std::string::npos) << theirs;
  EXPECT_EQ(theirs.find(first), std::string::npos) << theirs;
  EXPECT_EQ(ResultMessage(SPERR_FILE_WRITE_FAILED).find(first), std::string::npos)
      << "a voice's failure is not the process's";
}

// The same for file streams: each tells why it could not be bound.
TEST(AudioFileStreamFailureTest, TwoStreamsNeverMixTheirReasons) {
  std::shared_ptr<ISpStream> a, b;
  ASSERT_EQ(CreateFileStream(&a), S_OK);
  ASSERT_EQ(CreateFileStream(&b), S_OK);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  // The folder does not exist, so binding itself fails. Both streams fail with the same code
  // before either is asked why, and only the file name in the reason tells them apart.
  EXPECT_EQ(a->BindToFile("/no/such/folder/a.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0),
            SPERR_FILE_CREATE_FAILED);
  EXPECT_EQ(b->BindToFile("/no/such/folder/b.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0),
            SPERR_FILE_CREATE_FAILED);
  EXPECT_NE(a->ResultMessage(SPERR_FILE_CREATE_FAILED).find("a.wav"), std::string::npos);
  EXPECT_EQ(a->ResultMessage(SPERR_FILE_CREATE_FAILED).find("b.wav"), std::string::npos);
  EXPECT_NE(b->ResultMessage(SPERR_FILE_CREATE_FAILED).find("b.wav"), std::string::npos);
  EXPECT_EQ(b->ResultMessage(SPERR_FILE_CREATE_FAILED).find("a.wav"), std::string::npos);
}

TEST_F(AudioFileTest, ThePathHoldsTheOldFileUntilTheNewOneIsComplete) {
  const std::string path = dir.File("lesson.wav");
  test::WriteFile(path, "old");
  detail::AudioFileStream stream(AudioFileType::Wav);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  ASSERT_EQ(stream.BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
  const std::vector<int16_t> frames(2 * 44100, 1000);
  ASSERT_TRUE(stream.WriteFrames(frames.data(), 44100));
  // A second of audio has been written by now, yet the path still shows the old content; it
  // changes only with Close.
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "the new file is written beside the old one";
  ASSERT_EQ(stream.Close(), S_OK);
  EXPECT_EQ(ReadWav(path).Frames(), 44100u);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"lesson.wav"});
}

TEST_F(AudioFileTest, DiscardDropsTheNewFileAndKeepsTheOld) {
  const std::string path = dir.File("lesson.mp3");
  test::WriteFile(path, "old");
  detail::AudioFileStream stream(AudioFileType::Mp3);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  ASSERT_EQ(stream.BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
  const std::vector<int16_t> frames(2 * 44100, 1000);
  ASSERT_TRUE(stream.WriteFrames(frames.data(), 44100));
  EXPECT_EQ(stream.Discard(), S_OK);
  // S_FALSE tells a stream with nothing to finish from one that completed a file (S_OK).
  EXPECT_EQ(stream.Close(), S_FALSE) << "nothing is left to finish";
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"lesson.mp3"});
}

TEST_F(AudioFileTest, ARecordingIsPlayedAtTheOutputsRateOnBothChannels) {
  // A 22,050 Hz stereo recording of a 441 Hz tone whose right channel is silent.
  const std::string recording = dir.File("word.flac");
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(recording.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  std::vector<short> frames(2 * 11025);
  // Only even indexes are set, so the right channel keeps its zeros. 0.12566 is 2 pi x 441 /
  // 22050, a period of 50 frames.
  for (size_t i = 0; i < frames.size(); i += 2) frames[i] = short(8000 * std::sin(double(i / 2) * 0.12566));
  sf_writef_short(file, frames.data(), 11025);
  sf_close(file);

  std::shared_ptr<ISpStream> in, out;
  ASSERT_EQ(CreateFileStream(&in), S_OK);
  // No format is given for reading; the recording has its own rate and channels.
  ASSERT_EQ(in->BindToFile(recording, SPFM_OPEN_READONLY, SPDFID_WaveFormatEx, nullptr, 0), S_OK);
  ASSERT_EQ(CreateFileStream(&out), S_OK);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  const std::string path = dir.File("played.wav");
  ASSERT_EQ(out->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK);
  // A stream bound for writing cannot serve as a source, and the refusal must leave it usable as
  // the output set next.
  EXPECT_EQ(voice->SpeakStream(out, SPF_DEFAULT, nullptr), E_INVALIDARG) << "a stream being written";
  ASSERT_EQ(voice->SetOutput(out, true), S_OK);
  ASSERT_EQ(voice->SetVolume(50), S_OK);
  ASSERT_EQ(voice->SpeakStream(in, SPF_DEFAULT, nullptr), S_OK);
  // Takes the stream from the voice before it is closed.
  voice->SetOutput(nullptr, false);
  ASSERT_EQ(out->Close(), S_OK);
  const test::WavContent played = ReadWav(path);
  EXPECT_NEAR(double(played.Frames()), 22050.0, 50.0) << "half a second at 44,100 Hz";
  // Mixed to one voice on both channels, at half volume: about 8000 / 2 / 2.
  EXPECT_NEAR(test::PeakIn(played, 1000, 20000), 2000, 300);
  // Stops at the first pair that differs instead of reporting thousands of them.
  for (size_t i = 0; i + 1 < played.samples.size(); i += 2) ASSERT_EQ(played.samples[i], played.samples[i + 1]);
  std::shared_ptr<ISpStream> missing;
  ASSERT_EQ(CreateFileStream(&missing), S_OK);
  // A missing recording has a code of its own, apart from the one for a file that cannot be
  // created.
  EXPECT_EQ(missing->BindToFile(dir.File("none.mp3"), SPFM_OPEN_READONLY, SPDFID_WaveFormatEx, nullptr, 0),
            SPERR_NOT_FOUND);
}

}  // namespace
}  // namespace tovrin::speech
