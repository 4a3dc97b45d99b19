// Takes recorded from the monitor of a second null sink, the test's
// microphone, while a voice's rendering is played into that sink.
#include "scoring/repetition_scorer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "pulse_sinks.h"
#include "recognising_test.h"
#include "rendered_speech.h"
#include "temp_dir.h"

namespace tovrin::scoring {
namespace {

using namespace std::chrono_literals;

constexpr std::u16string_view kSentence = u"The old man walked slowly along the road with his dog.";
// Not zero, so that a mark counted from the sentence's start instead of the text's shows up as a
// mismatch.
constexpr int kOffset = 120;  // where the sentence stands in its text

// The takes' scores as they come, on the recogniser's thread.
class TakeInbox {
 public:
  // The callback runs on another thread than the test, so the list is touched only under the
  // mutex.
  RepetitionScorer::Scored Slot() {
    return [this](Take take) {
      std::lock_guard lock(mutex_);
      takes_.push_back(std::move(take));
      arrived_.notify_all();
    };
  }
  // The n-th take (from 0), waiting for it at most `limit`.
  std::optional<Take> Wait(size_t n, std::chrono::seconds limit = 30s) {
    // The condition looks at the count, not at the notification, so a take that came before the
    // wait began is found at once. The take is copied out while the lock is held.
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, limit, [&] { return takes_.size() > n; })) return std::nullopt;
    return takes_[n];
  }
  size_t Count() {
    std::lock_guard lock(mutex_);
    return takes_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Take> takes_;
};

class RepetitionScorerTest : public test::RecognisingTest {
 protected:
  // Hides the base's function of the same name, so it has to call it, and first: the rendering
  // needs `dir`. A failed rendering is kept in `renderError` and fails each test in SetUp.
  static void SetUpTestSuite() {
    RecognisingTest::SetUpTestSuite();
    test::RenderSentence(test::kRmsVoice, kSentence, dir->File("sentence.wav"), &renderError);
  }
  void SetUp() override {
    ASSERT_TRUE(renderError.empty()) << renderError;
    ASSERT_TRUE(sink.loaded());
  }
  // Waits until the microphone was heard from.
  bool MicAnswered() {
    // At most 200 * 50 ms = 10 seconds. Tests wait here before they play or stop, so that the take
    // does not miss the start of the sound.
    for (int i = 0; i < 200 && !scorer.mic(); ++i) std::this_thread::sleep_for(50ms);
    return scorer.mic().has_value();
  }

  static inline std::string renderError;
  // Declared before the scorer, which takes its monitor's name, and so also destroyed after it:
  // the source is still there while the scorer shuts down.
  test::ScopedNullSink sink{"take"};
  RepetitionScorer scorer{*recogniser, sink.monitor()};
  TakeInbox inbox;
};

TEST_F(RepetitionScorerTest, ARepetitionPlayedIntoTheMicrophoneIsScored) {
  scorer.Prepare(kSentence, kOffset);
  scorer.Start(3, kSentence, kOffset, inbox.Slot());
  ASSERT_TRUE(MicAnswered());
  ASSERT_TRUE(test::PlayInto(sink.name(), dir->File("sentence.wav")));
  // Leaves a little time after playback for the end of the sentence to reach the recording before
  // it is stopped.
  std::this_thread::sleep_for(300ms);
  scorer.Stop();
  const std::optional<Take> take = inbox.Wait(0);
  ASSERT_TRUE(take);
  EXPECT_EQ(take->sentence, 3);
  EXPECT_EQ(take->mic.problem, MicProblem::None) << take->mic.detail;
  ASSERT_EQ(take->score.outcome, ScoreOutcome::Scored) << take->score.error;
  EXPECT_GE(take->score.match.Percent().value_or(0), 90);
  // The marks must carry the same ranges in the text as the words: "The" is 120 to 123, not 0 to
  // 3.
  const std::vector<SentenceWord> words = SentenceWords(kSentence, kOffset);
  ASSERT_EQ(take->score.match.marks.size(), words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(take->score.match.marks[i].start, words[i].start) << i;
    EXPECT_EQ(take->score.match.marks[i].end, words[i].end) << i;
  }
  // Recording began before playback and ended after it, so the take must be longer than the
  // rendering, whose frames are at 44,100 Hz.
  EXPECT_GT(take->recording.Seconds(), test::ReadWav(dir->File("sentence.wav")).Frames() / 44100.0);
}

TEST_F(RepetitionScorerTest, ASilentTakeIsNoSpeech) {
  scorer.Start(0, kSentence, 0, inbox.Slot());
  ASSERT_TRUE(MicAnswered());
  std::this_thread::sleep_for(1s);
  scorer.Stop();
  const std::optional<Take> take = inbox.Wait(0);
  ASSERT_TRUE(take);
  EXPECT_EQ(take->mic.problem, MicProblem::None);
  EXPECT_EQ(take->score.outcome, ScoreOutcome::NoSpeech);
  EXPECT_TRUE(take->score.match.marks.empty());
  EXPECT_GT(take->recording.Seconds(), 0.5);
}

TEST_F(RepetitionScorerTest, AMutedMicrophoneIsToldAndTheTakeHasNoSpeech) {
  // Muted before the take starts, so the first answer about the microphone already tells it. The
  // sink belongs to this test alone, so the mute does not reach the others.
  ASSERT_TRUE(test::Run("pactl set-source-mute " + sink.monitor() + " 1"));
  scorer.Start(0, kSentence, 0, inbox.Slot());
  ASSERT_TRUE(MicAnswered());
  EXPECT_EQ(scorer.mic()->problem, MicProblem::Muted);
  scorer.Stop();
  const std::optional<Take> take = inbox.Wait(0);
  ASSERT_TRUE(take);
  EXPECT_EQ(take->mic.problem, MicProblem::Muted);
  EXPECT_EQ(take->score.outcome, ScoreOutcome::NoSpeech);
}

TEST_F(RepetitionScorerTest, ATakeStoppedJustBeforeTheNextStillGetsItsScore) {
  scorer.Start(0, kSentence, 0, inbox.Slot());
  ASSERT_TRUE(MicAnswered());
  std::this_thread::sleep_for(300ms);
  scorer.Stop();
  // Started without waiting for the first score, so the second recording begins while the first
  // may still be in the recogniser. Both takes must arrive, in the order they were stopped.
  scorer.Start(1, kSentence, 0, inbox.Slot());
  std::this_thread::sleep_for(300ms);
  scorer.Stop();
  const std::optional<Take> first = inbox.Wait(0), second = inbox.Wait(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->sentence, 0);
  EXPECT_EQ(second->sentence, 1);
  // Nothing was played, so no particular outcome is asked for, only that the next start did not
  // make the first take fail.
  EXPECT_NE(first->score.outcome, ScoreOutcome::Failed) << first->score.error;
}

TEST_F(RepetitionScorerTest, ACancelledTakeIsNeverScored) {
  TakeInbox cancelled;
  scorer.Start(0, kSentence, 0, cancelled.Slot());
  ASSERT_TRUE(MicAnswered());
  scorer.Cancel();
  scorer.Start(1, kSentence, 0, inbox.Slot());
  std::this_thread::sleep_for(300ms);
  scorer.Stop();
  // Waiting for the later take first gives a wrongly scored cancelled one time to arrive; counting
  // right after Cancel would prove little.
  ASSERT_TRUE(inbox.Wait(0));
  EXPECT_EQ(cancelled.Count(), 0u);
}

}  // namespace
}  // namespace tovrin::scoring
