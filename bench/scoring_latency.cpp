// How soon a practice take's marks are known after the take ends. A voice
// renders the learner's part; the recording is fed to the recogniser in
// 50 ms pieces at the pace a microphone gives them, and the time from the
// last piece to the scored result (matching included) is measured, for
// 10-second takes that speak up to their end (the worst case: a stretch of
// speech still being decoded) and takes whose last seconds are quiet.
// Also prints the model's load time, the time to lean the recogniser
// towards a new sentence (done while the voice reads it) and, for
// comparison, decoding a whole take only after it ended. Goal: marks
// within 300 ms of the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "bench_timing.h"
#include "rendered_speech.h"
#include "scoring/recogniser.h"
#include "scoring/recording_file.h"
#include "scoring/repetition_score.h"
#include "temp_dir.h"

namespace {

using namespace tovrin::scoring;
using Clock = std::chrono::steady_clock;

constexpr size_t kTakeSamples = 10 * Recording::kRate;
constexpr size_t kPiece = Recording::kRate / 20;  // 50 ms
constexpr int kRuns = 3;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Part {
  const char* name;
  std::u16string text;
  size_t leadingSilence;  // samples before the voice
};

// The rendering at 16 kHz, placed in a 10-second take: cut at its end, or padded with silence.
Recording Take(const std::string& path, size_t leadingSilence) {
  Recording take;
  const RecordingFile file = ReadRecordingFile(path);
  if (!file.recording) return take;
  take.samples.assign(leadingSilence, 0);
  take.samples.insert(take.samples.end(), file.recording->samples.begin(), file.recording->samples.end());
  take.samples.resize(kTakeSamples, 0);
  return take;
}

// Feeds the take as a microphone would; ms from its last piece to the score.
double MarksAfterEnd(Recogniser& recogniser, const std::vector<SentenceWord>& words, const Recording& take,
                     int* percent) {
  const Recogniser::Utterance utterance = recogniser.Begin(words);
  Clock::time_point due = Clock::now();
  for (size_t at = 0; at < take.samples.size(); at += kPiece) {
    due += std::chrono::milliseconds(50);
    std::this_thread::sleep_until(due);
    recogniser.Feed(utterance, take.samples.data() + at, std::min(kPiece, take.samples.size() - at));
  }
  const Clock::time_point end = Clock::now();
  std::promise<double> scored;
  recogniser.Finish(utterance, [&](Recognition r) {
    const RepetitionScore score = ScoreRepetition(words, r, take.Level());
    *percent = score.match.Percent().value_or(-1);
    scored.set_value(MsSince(end));
  });
  return scored.get_future().get();
}

double WholeTakeAfterEnd(Recogniser& recogniser, const std::vector<SentenceWord>& words, const Recording& take) {
  const Clock::time_point end = Clock::now();
  const Recognition r = recogniser.Recognise(words, take);
  ScoreRepetition(words, r, take.Level());
  return MsSince(end);
}

}  // namespace

int main() {
  tovrin::test::TempDir dir;
  const std::vector<Part> parts = {
      {"speaking to the end",
       u"The weather was warm enough for the children to play outside all afternoon, and the museum is open from "
       u"nine in the morning until five in the evening every day of the week.",
       Recording::kRate / 2},
      {"quiet for its last seconds",
       u"She opened the window and listened to the birds singing in the garden, and then she made a cup of tea.",
       Recording::kRate / 2},
  };
  Clock::time_point start = Clock::now();
  Recogniser recogniser;
  std::promise<void> loaded;
  recogniser.Preload();
  recogniser.Finish(recogniser.Begin({}), [&](Recognition) { loaded.set_value(); });
  loaded.get_future().wait();
  std::printf("model load: %.0f ms\n", MsSince(start));

  for (const Part& part : parts) {
    std::string error;
    const std::string path = dir.File(std::string(part.name) + ".wav");
    if (!tovrin::test::RenderSentence(tovrin::test::kRmsVoice, part.text, path, &error)) {
      std::printf("%s: %s\n", part.name, error.c_str());
      return 1;
    }
    const Recording take = Take(path, part.leadingSilence);
    const std::vector<SentenceWord> words = SentenceWords(part.text);
    std::vector<double> prepare, marks, whole;
    int percent = -1;
    for (int run = 0; run < kRuns; ++run) {
      recogniser.Prepare({});  // so that each run builds the sentence's model afresh
      start = Clock::now();
      std::promise<void> prepared;
      recogniser.Prepare(words);
      recogniser.Finish(recogniser.Begin(words), [&](Recognition) { prepared.set_value(); });
      prepared.get_future().wait();
      prepare.push_back(MsSince(start));
      marks.push_back(MarksAfterEnd(recogniser, words, take, &percent));
      whole.push_back(WholeTakeAfterEnd(recogniser, words, take));
    }
    std::printf("10 s take, %s (%.1f s of voice, %d %% heard):\n", part.name,
                double(ReadRecordingFile(path).recording->samples.size()) / Recording::kRate, percent);
    std::printf("  sentence model ready: median %.0f ms\n", tovrin::bench::Median(prepare));
    std::printf("  marks after the end, decoded as recorded: median %.0f ms, worst %.0f ms (goal 300)\n",
                tovrin::bench::Median(marks), *std::max_element(marks.begin(), marks.end()));
    std::printf("  marks after the end, decoded only then: median %.0f ms\n", tovrin::bench::Median(whole));
  }
  return 0;
}
