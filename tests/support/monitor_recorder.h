#pragma once
// Records what the test sink plays, through its monitor source, with parec.
// Samples are 44,100 Hz s16le stereo, interleaved L R.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::test {

class MonitorRecorder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kChannels = 2;
  static constexpr int kRate = 44100;

  // The monitor of $TOVRIN_TEST_SINK (or "tovrin_test").
  static std::string DefaultSource();

  explicit MonitorRecorder(std::string source = DefaultSource());
  ~MonitorRecorder();
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  // Returns once the monitor delivers audio, so nothing played afterwards
  // is missed; false with a reason when parec does not start.
  bool Start(std::string* error);
  void Stop();

  size_t Frames() const;
  std::vector<int16_t> Samples() const;
  // Waits until at least this many frames have been recorded (or the limit).
  bool WaitForFrames(size_t frames, std::chrono::milliseconds limit) const;
  // Waits until some sound was recorded followed by `silence` silent frames.
  bool WaitForSoundThenSilence(size_t silence, std::chrono::milliseconds limit) const;

  // First and last frame with a sample whose magnitude exceeds threshold.
  std::optional<size_t> FirstSoundFrame(int threshold = 0) const;
  std::optional<size_t> LastSoundFrame(int threshold = 0) const;
  // When the chunk holding this frame arrived from parec.
  std::optional<Clock::time_point> ArrivalOf(size_t frame) const;

 private:
  void ReadLoop(int fd);

  std::string source_;
  pid_t pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<int16_t> samples_;
  std::vector<std::pair<size_t, Clock::time_point>> chunks_;  // end frame, arrival
  bool done_ = false;
};

// The first frame at or after `from` in which some sample exceeds threshold.
std::optional<size_t> FirstSoundIn(const std::vector<int16_t>& interleaved, size_t from, int threshold = 0);
// The frames that are not silent, in order (silence removed).
std::vector<int16_t> SoundOnly(const std::vector<int16_t>& interleaved);

}  // namespace tovrin::test
