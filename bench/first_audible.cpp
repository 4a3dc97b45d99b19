// Time from Speak to the first non-silent sample recorded at the sink's
// monitor, for a 1 KB and a 1 MB text and for one whose first sentence has
// 60 words; and from a purge to the last sound, for each engine. Run inside
// scripts/with-test-env. The monitor's own latency (parec's fragments) is
// included in the figures.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "monitor_recorder.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"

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

// A first sentence of 60 words, then more.
std::u16string LongFirstSentence() {
  return u"When the committee finally met in the large hall beside the river on a cold and windy "
         u"morning in late November, every member who had travelled from the distant northern towns "
         u"brought a long list of questions about the budget, the new school buildings and the roads "
         u"that still needed repair before the winter came. The meeting lasted until the evening.";
}

// Milliseconds from a purge to the last sound the monitor records, after
// half a second of speech; nothing when no sound was heard at all. The
// figure is negative when the speech was already quiet at the purge (a gap
// between words or a closure): the monitor chunk holding the last sound had
// arrived before it.
std::optional<double> MeasurePurge(SpVoice& voice) {
  tovrin::test::MonitorRecorder recorder;
  std::string error;
  if (!recorder.Start(&error)) return std::nullopt;
  const size_t before = recorder.Frames();
  voice.Speak(TextOf(20000), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  std::optional<size_t> first;
  for (int i = 0; i < 1000 && !first; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    first = tovrin::test::FirstSoundIn(recorder.Samples(), before, 200);
  }
  if (!first) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Clock::time_point purge = Clock::now();
  voice.Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const auto last = recorder.LastSoundFrame(200);
  const auto arrival = last ? recorder.ArrivalOf(*last) : std::nullopt;
  if (!arrival) return std::nullopt;
  return std::chrono::duration<double, std::milli>(*arrival - purge).count();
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
    std::fprintf(stderr, "speak: %s\n", voice.ResultMessage(SPERR_NO_AUDIO_OUTPUT).c_str());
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
  for (const char16_t* name : {u"eSpeak NG English (America)", u"Flite English (America) rms"}) {
    const std::string label(name, name + std::char_traits<char16_t>::length(name));
    if (!tovrin::test::SelectVoiceNamed(*voice, name)) {
      std::printf("%s: not installed\n", label.c_str());
      continue;
    }
    std::printf("%s\n", label.c_str());
    Measure(*voice, TextOf(64));  // warm up: engine start, voice load, server connection
    for (size_t bytes : {size_t(1024), size_t(1024 * 1024)}) {
      for (int run = 0; run < 3; ++run) {
        const double ms = Measure(*voice, TextOf(bytes));
        std::printf("first audible, %7zu-character text, run %d: %.1f ms\n", bytes, run + 1, ms);
      }
    }
    for (int run = 0; run < 3; ++run)
      std::printf("first audible, 60-word first sentence, run %d: %.1f ms\n", run + 1,
                  Measure(*voice, LongFirstSentence()));
    for (int run = 0; run < 3; ++run) {
      if (const std::optional<double> ms = MeasurePurge(*voice))
        std::printf("purge to the last sound, run %d: %.1f ms%s\n", run + 1, *ms,
                    *ms < 0 ? " (quiet already at the purge)" : "");
      else
        std::printf("purge to the last sound, run %d: nothing heard\n", run + 1);
    }
  }
  return 0;
}
