// The stream helpers over the voice: the time of an offset, the one drain of
// the event queue, and the scoped file output on a real voice and real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime_test_wav.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"
#include "tovrin/voice_stream.h"

namespace tovrin::speech {
namespace {

using test::TempDir;

TEST(StreamOffsetTest, CountsMillisecondsOfCdQualityStereo) {
  EXPECT_EQ(StreamOffsetMs(0), 0u);
  // One second is 44100 frames of 4 bytes, two channels of 16 bits each, which makes 176400 bytes.
  EXPECT_EQ(StreamOffsetMs(176400), 1000u);
  // The offset is 6,350,400,000 bytes, more than 32 bits can hold, so the ull suffix is needed to
  // keep the product itself from overflowing.
  EXPECT_EQ(StreamOffsetMs(176400ull * 3600 * 10), 36000000u);  // ten hours, no overflow
  EXPECT_EQ(StreamOffsetMs(175), 0u) << "less than a millisecond";
}

TEST(StreamOffsetTest, MillisecondsBecomeWholeFrames) {
  EXPECT_EQ(StreamOffsetOfMs(0), 0u);
  EXPECT_EQ(StreamOffsetOfMs(1000), 176400u);
  EXPECT_EQ(StreamOffsetOfMs(1), 44u * 4) << "44.1 frames: the whole ones";
  EXPECT_EQ(StreamOffsetMs(StreamOffsetOfMs(250)), 250u) << "11,025 frames exactly";
  // Both conversions round down. For 3 ms, 132.3 frames become 132, or 528 bytes, and these give
  // back 2 ms. The result may therefore be one millisecond short but never longer.
  for (uint64_t ms : {3u, 1001u, 65432u}) {
    EXPECT_LE(StreamOffsetMs(StreamOffsetOfMs(ms)), ms) << ms << " ms: never longer";
    EXPECT_GE(StreamOffsetMs(StreamOffsetOfMs(ms)) + 1, ms) << ms << " ms: short by a frame at most";
  }
}

// A file that cannot be opened gives an empty string, so the size and content checks fail instead
// of crashing.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VoiceStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    // The second mask chooses which events are queued. No notify callback is set in this fixture,
    // so they stay there until a test drains them.
    ASSERT_EQ(voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS), S_OK);
  }
  // Speaks text into a file and waits: its events then wait in the queue.
  void SpeakIntoFile(std::u16string_view text) {
    ScopedFileOutput output(*voice, dir.File("speech.wav"), AudioFileType::Wav);
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(output) << ResultMessage(output.result());
    ASSERT_EQ(voice->Speak(text, SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
    voice->WaitUntilDone(INFINITE);
    ASSERT_EQ(output.Close(), S_OK);
  }
  // Returns the voice's current output object, so that tests can compare pointers to see whether
  // the output was switched and put back.
  std::shared_ptr<ISpStreamFormat> Output() {
    std::shared_ptr<ISpStreamFormat> output;
    voice->GetOutputStream(&output);
    return output;
  }

  TempDir dir;
  // Declared after the folder, so it is destroyed before it.
  std::unique_ptr<SpVoice> voice;
};

TEST_F(VoiceStreamTest, DrainTakesEveryEventInOrderAndEmptiesTheQueue) {
  SpeakIntoFile(u"One two three.");
  std::vector<SPEVENT> taken;
  const size_t count = DrainEvents(*voice, [&](const SPEVENT& e) {
    taken.push_back(e);
    return true;
  });
  ASSERT_EQ(count, taken.size());
  ASSERT_GE(taken.size(), 5u);  // start, sentence, three words, end
  EXPECT_EQ(taken.front().eEventId, SPEI_START_INPUT_STREAM);
  EXPECT_EQ(taken.back().eEventId, SPEI_END_INPUT_STREAM);
  SPEVENT left;
  // S_FALSE means that fewer events were there than asked for, so with a request for one the queue
  // is empty.
  EXPECT_EQ(voice->GetEvents(1, &left, nullptr), S_FALSE);
}

TEST_F(VoiceStreamTest, DrainStoppedByItsCallerLeavesTheRestQueued) {
  SpeakIntoFile(u"One two three.");
  // The callback returns false at the first word and thereby stops the drain. That word has
  // already been taken and counted, so two of the three words remain for the second drain.
  const size_t first = DrainEvents(*voice, [](const SPEVENT& e) { return e.eEventId != SPEI_WORD_BOUNDARY; });
  std::vector<SPEVENTENUM> rest;
  DrainEvents(*voice, [&](const SPEVENT& e) {
    rest.push_back(SPEVENTENUM(e.eEventId));
    return true;
  });
  EXPECT_GE(first, 2u) << "up to and with the first word";
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(std::count(rest.begin(), rest.end(), SPEI_WORD_BOUNDARY), 2) << "the other two words";
  EXPECT_EQ(rest.back(), SPEI_END_INPUT_STREAM);
}

TEST_F(VoiceStreamTest, ClosedOutputPutsTheFileInPlaceAndTheVoiceBack) {
  const auto before = Output();
  const std::string path = dir.File("spoken.mp3");
  {
    ScopedFileOutput output(*voice, path, AudioFileType::Mp3);
    ASSERT_TRUE(output);
    EXPECT_NE(Output(), before);
    // Without SPF_ASYNC the call returns only when the text has been spoken, so the output can be
    // closed right away.
    ASSERT_EQ(voice->Speak(u"Into the file.", SPF_IS_NOT_XML, nullptr), S_OK);
    EXPECT_EQ(output.Close(), S_OK);
    // A closed output tests as false, just like one that never opened.
    EXPECT_FALSE(output);
    EXPECT_EQ(Output(), before);
  }
  EXPECT_GT(Contents(path).size(), 1000u);
}

TEST_F(VoiceStreamTest, OutputEndedWithoutCloseKeepsTheOldFile) {
  const auto before = Output();
  const std::string path = dir.File("kept.wav");
  std::ofstream(path) << "old content";
  {
    ScopedFileOutput output(*voice, path, AudioFileType::Wav);
    ASSERT_TRUE(output);
    // The block ends without Close, so the destructor must put the voice's output back and drop
    // what was spoken.
    ASSERT_EQ(voice->Speak(u"Never kept.", SPF_IS_NOT_XML, nullptr), S_OK);
  }
  EXPECT_EQ(Output(), before);
  EXPECT_EQ(Contents(path), "old content");
  ScopedFileOutput discarded(*voice, path, AudioFileType::Wav);
  ASSERT_EQ(voice->Speak(u"Never kept either.", SPF_IS_NOT_XML, nullptr), S_OK);
  // Discard does the same at once, while the object is still in scope, as the next two checks
  // show.
  discarded.Discard();
  EXPECT_EQ(Output(), before);
  EXPECT_EQ(Contents(path), "old content");
}

TEST_F(VoiceStreamTest, AFileThatCannotBeCreatedLeavesTheVoiceAlone) {
  const auto before = Output();
  ScopedFileOutput output(*voice, dir.File("no/such/folder/x.wav"), AudioFileType::Wav);
  EXPECT_FALSE(output);
  EXPECT_EQ(output.result(), SPERR_FILE_CREATE_FAILED);
  EXPECT_EQ(Output(), before);
  // Close after a failed start repeats the creation error instead of reporting success, so a
  // caller that checks only Close still learns of it.
  EXPECT_EQ(output.Close(), SPERR_FILE_CREATE_FAILED);
}

}  // namespace
}  // namespace tovrin::speech
