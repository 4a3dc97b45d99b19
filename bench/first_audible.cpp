// Time from Speak to the first non-silent sample recorded at the sink's
// monitor, for a 1 KB and a 1 MB text. Run inside scripts/with-test-env.
// The monitor's own latency (parec's fragments) is included in the figures.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "monitor_recorder.h"
#include "tovrin/speech_runtime.h"

using namespace tovrin::speech;
using Clock = std::chrono::steady_clock;

namespace {

std::u16string TextOf(size_t bytes) {
  const std::u16string sentence =
      u"Reading aloud begins at once, however long the article may be, and goes on sentence by sentence. ";
  std::u16string text;
  while (text.size() < bytes) text += sentence;
  text.resize(bytes);
  return text;
}

// Milliseconds until sound, or a negative value when none came.
double Measure(SpVoice& voice, const std::u16string& text) {
  tovrin::test::MonitorRecorder recorder;
  std::string error;
  if (!recorder.Start(&error)) {
    std::fprintf(stderr, "monitor: %s\n", error.c_str());
    return -1;
  }
  const size_t before = recorder.Frames();
  const Clock::time_point start = Clock::now();
  if (Failed(voice.Speak(text, SPF_ASYNC | SPF_IS_NOT_XML, nullptr))) {
    std::fprintf(stderr, "speak: %s\n", ResultMessage(SPERR_NO_AUDIO_OUTPUT).c_str());
    return -1;
  }
  const Clock::time_point speakReturned = Clock::now();
  std::optional<size_t> first;
  for (int i = 0; i < 500 && !first; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    first = tovrin::test::FirstSoundIn(recorder.Samples(), before, 200);
  }
  voice.Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
  if (!first) return -1;
  const auto arrival = recorder.ArrivalOf(*first);
  std::printf("  Speak returned after %.1f ms\n",
              std::chrono::duration<double, std::milli>(speakReturned - start).count());
  return std::chrono::duration<double, std::milli>(*arrival - start).count();
}

}  // namespace

int main() {
  std::unique_ptr<SpVoice> voice;
  if (Failed(SpVoice::Create(&voice))) {
    std::fprintf(stderr, "%s\n", ResultMessage(E_FAIL).c_str());
    return 1;
  }
  Measure(*voice, TextOf(64));  // warm up: engine start, voice load, server connection
  for (size_t bytes : {size_t(1024), size_t(1024 * 1024)}) {
    for (int run = 0; run < 3; ++run) {
      const double ms = Measure(*voice, TextOf(bytes));
      std::printf("first audible, %7zu-character text, run %d: %.1f ms\n", bytes, run + 1, ms);
    }
  }
  return 0;
}
