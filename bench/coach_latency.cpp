// The window's shadowing coach from the end of a 10-second gap to the marks
// under the sentence: the take is played into a second null sink whose
// monitor is the coach's microphone, the gap is ended as the sentence
// reader ends it, and the time until the coach has shown the marks (the
// recogniser's last decoding, matching, the post to the window's thread and
// the extra selections) is measured. Goal: 300 ms. Run inside
// scripts/with-test-env (a display and a sound server).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <future>

#include "bench_timing.h"
#include "pulse_sinks.h"
#include "rendered_speech.h"
#include "scoring/recording_file.h"
#include "speech/text2speech.h"
#include "temp_dir.h"
#include "workspace/practice_strip.h"
#include "workspace/reading_state.h"
#include "workspace/sentence_reader.h"
#include "workspace/shadowing_coach.h"

using namespace tovrin;

namespace {

constexpr int kGapMs = 10000;
constexpr int kRuns = 3;

// The rendering at 16 kHz placed in a 10-second take, half a second in.
bool WriteTake(const std::string& rendered, const std::string& path) {
  const scoring::RecordingFile file = scoring::ReadRecordingFile(rendered);
  if (!file.recording) return false;
  scoring::Recording take;
  take.samples.assign(scoring::Recording::kRate / 2, 0);
  take.samples.insert(take.samples.end(), file.recording->samples.begin(), file.recording->samples.end());
  take.samples.resize(size_t(kGapMs) * scoring::Recording::kRate / 1000, 0);
  std::string error;
  return scoring::WriteRecordingFile(take, path, &error);
}

}  // namespace

int main(int argc, char** argv) {
  test::TempDir dir;
  setenv("TOVRIN_HOME", dir.path().c_str(), 1);
  QApplication app(argc, argv);
  const std::u16string text =
      u"The weather was warm enough for the children to play outside all afternoon, and the museum is open from "
      u"nine in the morning until five in the evening every day of the week.";
  std::string error;
  if (!test::RenderSentence(test::kRmsVoice, text, dir.File("voice.wav"), &error) ||
      !WriteTake(dir.File("voice.wav"), dir.File("take.wav"))) {
    std::fprintf(stderr, "take: %s\n", error.c_str());
    return 1;
  }
  test::ScopedNullSink mic("bench");
  if (!mic.loaded()) {
    std::fprintf(stderr, "no null sink for the microphone\n");
    return 1;
  }
  CText2Speech speech;
  if (!speech.Initialize({})) {
    std::fprintf(stderr, "engine: %s\n", speech.lastError.c_str());
    return 1;
  }
  QWidget window;
  auto* box = new QTextEdit(&window);
  box->setPlainText(QString::fromStdU16String(text));
  auto* strip = new CPracticeStrip(&window);
  auto* record = new QCheckBox(&window);
  auto *voiceButton = new QPushButton(&window), *mineButton = new QPushButton(&window),
       *saveButton = new QPushButton(&window);
  window.show();
  CReadingState state;
  CSentenceReader reader(speech, [] { return PracticeSettings{2, 100}; });
  CShadowingCoach coach(box, reader, state, speech, {strip, record, voiceButton, mineButton, saveButton}, &window,
                        mic.monitor());
  record->setChecked(true);
  coach.RecordToggled(true);
  // The voice's reading itself plays to the test sink, not to the microphone.
  reader.Begin(text, std::nullopt, true);
  state.Set(Reading);

  std::vector<double> delays;
  int percent = -1;
  for (int run = 0; run < kRuns; ++run) {
    bool shown = false;
    auto connection = QObject::connect(&coach, &CShadowingCoach::takeShown, [&] { shown = true; });
    coach.ReadingStarted(0, 1);
    QTest::qWait(300);
    coach.GapStarted(0, 1, kGapMs);
    QElapsedTimer gap;
    gap.start();
    const std::string sink = mic.name(), take = dir.File("take.wav");
    auto played = std::async(std::launch::async, [&] { return test::PlayInto(sink, take); });
    // The gap runs its length on the window's event loop, as the reader's timer does.
    QTest::qWaitFor([&] { return gap.elapsed() >= kGapMs; }, kGapMs + 5000);
    coach.GapOver(true);
    if (!QTest::qWaitFor([&] { return shown; }, 30000)) {
      std::fprintf(stderr, "no marks shown\n");
      return 1;
    }
    played.get();
    QObject::disconnect(connection);
    delays.push_back(coach.lastMarksDelayMs());
    percent = coach.lastPercent().value_or(-1);
  }
  std::printf("coach, 10 s gap with %.1f s of voice (%d %% heard): marks shown after the gap ended: median %.0f ms, "
              "worst %.0f ms (goal 300)\n",
              double(scoring::ReadRecordingFile(dir.File("voice.wav")).recording->samples.size()) /
                  scoring::Recording::kRate,
              percent, bench::Median(delays), *std::max_element(delays.begin(), delays.end()));
  reader.Stop();
  return 0;
}
