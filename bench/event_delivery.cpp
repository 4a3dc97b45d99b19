// Word events against the audio: for each word event, the time the program
// fetched it minus the time its first frame arrived at the test sink's
// monitor. The stream is placed on the monitor's timeline by rendering the
// same text into a WAV file (bit-identical audio) and aligning the first
// sound. Run inside scripts/with-test-env. Positive: the event came after
// its audio was recorded; the monitor's own fragment latency is included.
// TOVRIN_BENCH_DETAIL=1 also prints every word's figure to standard error.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "monitor_recorder.h"
#include "temp_dir.h"
#include "tovrin/speech_runtime.h"
#include "wav_reader.h"

using namespace tovrin::speech;
using Clock = std::chrono::steady_clock;

namespace {

const std::u16string kParagraph =
    u"The committee met on Monday to discuss the plan. After a long debate, its members agreed "
    u"that the budget of 3.5 million dollars was too small, and they asked for a new proposal "
    u"by the end of the month. Nobody expected the vote to be so close. ";

// A long text: over a minute of speech, cut into several pieces for the engine.
std::u16string LongText() {
  std::u16string text;
  for (int i = 0; i < 6; ++i) text += kParagraph;
  return text;
}

const std::u16string kText = LongText();

struct Fetched {
  SPEVENT event;
  Clock::time_point at;
};

std::optional<size_t> FirstSoundFrameOfFile(SpVoice& voice, const std::string& path) {
  std::shared_ptr<ISpStream> file;
  const WAVEFORMATEX format = CdQualityStereoFormat();
  if (Failed(CreateFileStream(&file)) ||
      Failed(file->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS)))
    return std::nullopt;
  voice.SetOutput(file, true);
  voice.Speak(kText, SPF_IS_NOT_XML, nullptr);
  voice.SetOutput(nullptr, false);
  file->Close();
  return tovrin::test::FirstSoundIn(tovrin::test::ReadWav(path).samples, 0, 200);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  std::unique_ptr<SpVoice> voice;
  if (Failed(SpVoice::Create(&voice))) return 1;
  tovrin::test::TempDir dir;
  const auto fileFirst = FirstSoundFrameOfFile(*voice, dir.File("same.wav"));
  if (!fileFirst) return 1;
  std::vector<SPEVENT> fileEvents(1000);  // drop the file's events
  uint32_t dropped = 0;
  while (voice->GetEvents(uint32_t(fileEvents.size()), fileEvents.data(), &dropped) == S_OK) {}

  std::mutex mutex;
  std::condition_variable waiting;
  bool pending = false;
  voice->SetInterest(SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_END_INPUT_STREAM) | SPFEI_FLAGCHECK,
                     SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_END_INPUT_STREAM) | SPFEI_FLAGCHECK);
  voice->SetNotifyCallback([&] {
    std::lock_guard lock(mutex);
    pending = true;
    waiting.notify_one();
  });
  tovrin::test::MonitorRecorder recorder;
  std::string error;
  if (!recorder.Start(&error)) {
    std::fprintf(stderr, "monitor: %s\n", error.c_str());
    return 1;
  }
  const size_t before = recorder.Frames();
  if (Failed(voice->Speak(kText, SPF_ASYNC | SPF_IS_NOT_XML, nullptr))) return 1;
  std::vector<Fetched> words;
  for (bool ended = false; !ended;) {
    std::unique_lock lock(mutex);
    if (!waiting.wait_for(lock, std::chrono::seconds(10), [&] { return pending; })) break;
    pending = false;
    lock.unlock();
    SPEVENT e;
    uint32_t n = 0;
    while (voice->GetEvents(1, &e, &n) == S_OK) {
      if (e.eEventId == SPEI_END_INPUT_STREAM) ended = true;
      if (e.eEventId == SPEI_WORD_BOUNDARY) words.push_back({e, Clock::now()});
    }
  }
  recorder.WaitForSoundThenSilence(4410, std::chrono::seconds(5));
  const auto monitorFirst = tovrin::test::FirstSoundIn(recorder.Samples(), before, 200);
  if (!monitorFirst || words.empty()) return 1;
  const long long shift = (long long)*monitorFirst - (long long)*fileFirst;
  std::vector<double> lag;
  for (const Fetched& w : words) {
    const long long frame = (long long)(w.event.ullAudioStreamOffset / 4) + shift;
    const auto heard = recorder.ArrivalOf(size_t(std::max(0LL, frame)));
    if (heard) lag.push_back(Ms(w.at - *heard));
    if (heard && std::getenv("TOVRIN_BENCH_DETAIL"))
      std::fprintf(stderr, "word %zu at %.3f s: %.1f ms\n", size_t(&w - &words[0]), double(frame) / 44100.0, Ms(w.at - *heard));
  }
  std::sort(lag.begin(), lag.end());
  const auto at = [&](double q) { return lag[size_t(q * double(lag.size() - 1))]; };
  std::printf("event_delivery: %zu word events; fetch time minus monitor arrival of the word's audio\n",
              lag.size());
  std::printf("  min %.1f ms  median %.1f ms  p95 %.1f ms  max %.1f ms (goal: within 30 ms)\n", lag.front(),
              at(0.5), at(0.95), lag.back());
  return 0;
}
