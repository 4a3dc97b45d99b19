// Prints how long the first written frame takes to reach the test sink's
// monitor, how far writing runs ahead of the clock, and how fast a cork
// silences. Run inside scripts/with-test-env.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "monitor_recorder.h"
#include "speech/runtime/output_format.h"
#include "speech/runtime/pulse_output.h"

using tovrin::speech::detail::kOutputRate;
using tovrin::speech::detail::PulseOutput;
using tovrin::test::MonitorRecorder;
using Clock = std::chrono::steady_clock;

namespace {

// Returns interleaved stereo, so the vector holds two samples for each frame, both with the same
// value. The sine swings between about -7900 and 8100, which fits int16_t, and repeats about every
// 100 frames (2π / 0.0628).
std::vector<int16_t> Tone(size_t frames) {
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(0.0628 * double(i)) + 100);
  return samples;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Returns false when a device can't be opened, with a message, or when no new sound is found,
// without one; *leadMs has been set by then in the second case.
bool MeasureOnce(size_t chunkFrames, double* firstSampleMs, double* leadMs) {
  MonitorRecorder recorder;
  PulseOutput out;
  std::string error;
  if (!recorder.Start(&error) || !out.Open(&error)) return std::fprintf(stderr, "%s\n", error.c_str()), false;
  // Marks where the recording stood before the first write, so the search below skips anything
  // captured earlier.
  const size_t before = recorder.Frames();
  // Half a second of sound, built before the clock starts so that making it is not timed.
  const std::vector<int16_t> tone = Tone(kOutputRate / 2);
  const auto start = Clock::now();
  // Counts in frames while the vector counts samples, hence the halving; the last chunk is cut to
  // what remains.
  for (size_t f = 0; f < tone.size() / 2; f += chunkFrames)
    out.Write(tone.data() + 2 * f, std::min(chunkFrames, tone.size() / 2 - f));
  *leadMs = 1000.0 * double(out.WrittenFrames() - out.PlayedFrames()) / kOutputRate;
  // The lead has to be read before this, since draining lets playback catch up with writing.
  out.Drain();
  recorder.WaitForSoundThenSilence(kOutputRate / 10, std::chrono::seconds(5));
  recorder.Stop();
  const std::vector<int16_t> samples = recorder.Samples();
  const auto first = tovrin::test::FirstSoundIn(samples, before);
  const auto arrival = first ? recorder.ArrivalOf(*first) : std::nullopt;
  if (!arrival) return false;
  *firstSampleMs = Ms(*arrival - start);
  return true;
}

double CorkMs() {
  PulseOutput out;
  std::string error;
  if (!out.Open(&error)) return -1;
  const std::vector<int16_t> tone = Tone(kOutputRate / 5);
  out.Write(tone.data(), tone.size() / 2);
  // Started after the write, so only the Cork call itself is timed.
  const auto start = Clock::now();
  out.Cork(true);
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  for (size_t chunk : {441u, 2205u, 22050u}) {
    double firstMs = 0, leadMs = 0;
    if (!MeasureOnce(chunk, &firstMs, &leadMs)) return 1;
    std::printf("chunk %5zu frames: Write -> first sample at monitor %.1f ms, lead after writing %.1f ms\n", chunk,
                firstMs, leadMs);
  }
  std::printf("Cork(true) returns after %.2f ms\n", CorkMs());
  return 0;
}
