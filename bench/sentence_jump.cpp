// Time from a jump to another sentence (the workspace's sentence reader:
// purge, then speak from that sentence) to the first sound of that
// sentence at the test sink's monitor. Run inside scripts/with-test-env;
// the monitor's own latency is included.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

#include "monitor_recorder.h"
#include "speech/text2speech.h"
#include "workspace/sentence_reader.h"

using namespace tovrin;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kThreshold = 200;

std::u16string Article() {
  std::u16string text;
  for (int i = 0; i < 200; ++i)
    text += u"Every sentence of this article is read aloud from its first word to its last one. ";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  CText2Speech speech;
  if (!speech.Initialize({})) {
    std::fprintf(stderr, "engine: %s\n", speech.lastError.c_str());
    return 1;
  }
  tovrin::test::MonitorRecorder recorder;
  std::string error;
  if (!recorder.Start(&error)) {
    std::fprintf(stderr, "monitor: %s\n", error.c_str());
    return 1;
  }
  // Practice of one reading and no silence: each stream is one sentence, and
  // with no drain to go on, the voice falls silent after it. A jump from
  // that silence shows the sentence's first sound plainly.
  CSentenceReader reader(speech, [] { return PracticeSettings{1, 0}; });
  if (const speech::HRESULT hr = reader.Begin(Article(), 0, true); speech::Failed(hr)) {
    std::fprintf(stderr, "speak: %s\n", speech.voice->ResultMessage(hr).c_str());
    return 1;
  }
  for (int run = 1; run <= 8; ++run) {
    speech.voice->WaitUntilDone(10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t before = recorder.Frames();
    const Clock::time_point jump = Clock::now();
    reader.JumpTo(run * 3);
    const double callMs = std::chrono::duration<double, std::milli>(Clock::now() - jump).count();
    speech.voice->WaitUntilDone(10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto first = tovrin::test::FirstSoundIn(recorder.Samples(), before, kThreshold);
    const auto arrival = first ? recorder.ArrivalOf(*first) : std::nullopt;
    if (!arrival) {
      std::printf("jump %d: no new sound heard\n", run);
      continue;
    }
    std::printf("jump %d: call returned after %.1f ms, sentence %d audible after %.1f ms\n", run, callMs,
                run * 3, std::chrono::duration<double, std::milli>(*arrival - jump).count());
  }
  reader.Stop();
  speech.voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  return 0;
}
