#pragma once
// Recording the learner from a PulseAudio source (the default one unless
// named): a record stream of 16 kHz mono 16-bit, which the server converts
// from the source's own format, kept in memory. Start and Stop return at
// once; connecting, finding the source and opening the stream happen on
// PulseAudio's own thread, with bounded waits, so a missing or stalled
// server never holds the caller.
//
// The recorder keeps one connection to the server across recordings and
// makes a new one when the old one broke.

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scoring/recording.h"

namespace tovrin::scoring {

enum class MicProblem {
  None,       // recording: sound arrives
  NoServer,   // no sound server answers
  NoSource,   // the server has no such (or no default) source
  Muted,      // the source is muted or its volume is zero
  Suspended,  // the stream opened but the source gives no sound (it is suspended)
  Failed,     // the server refused the stream
};

struct MicStatus {
  MicProblem problem = MicProblem::None;
  std::string detail;  // English, for logs and tovrin-say
  std::string source;  // the source's name, once known
};

// "no sound server", "muted" ... for messages.
const char* MicProblemName(MicProblem problem);

class MicRecorder {
 public:
  static constexpr double kMaxSeconds = 120;  // a longer recording keeps its first two minutes
  static constexpr pa_usec_t kAnswerTimeout = 2 * PA_USEC_PER_SEC;  // connect and find the source
  static constexpr pa_usec_t kFirstSoundTimeout = 1500 * PA_USEC_PER_MSEC;

  // Audio as it is recorded. Called on PulseAudio's thread with its lock
  // held: keep it short, and do not call the recorder from it.
  using Chunk = std::function<void(const int16_t* samples, size_t count)>;
  // Once per Start: problem None when sound arrives, else why recording
  // could not start. Same thread and rules as Chunk.
  using Started = std::function<void(const MicStatus& status)>;

  // `source` empty: the server's default source.
  explicit MicRecorder(std::string source = {});
  ~MicRecorder();
  MicRecorder(const MicRecorder&) = delete;
  MicRecorder& operator=(const MicRecorder&) = delete;

  // Drops a recording in progress and starts a new one.
  void Start(Chunk chunk, Started started);
  // Ends the recording: what was recorded. No callback of it follows.
  Recording Stop();

 private:
  static void OnBegin(pa_mainloop_api*, void* self);
  static void OnContextState(pa_context* context, void* self);
  static void OnSourceInfo(pa_context* context, const pa_source_info* info, int eol, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnRead(pa_stream* stream, size_t bytes, void* self);
  static void OnTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);

  bool EnsureLoop();
  void Connect();
  void FindSource();
  void OpenStream(const char* sourceName);
  void Append(const int16_t* samples, size_t count);
  void Report(MicProblem problem, std::string detail);
  void ArmTimer(pa_usec_t usec);
  void CancelTimer();
  void CloseStream();
  void CloseContext();

  const std::string source_;
  pa_threaded_mainloop* loop_ = nullptr;
  // Everything below belongs to the loop thread, or to a caller holding the loop's lock.
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* timer_ = nullptr;
  Chunk chunk_;
  Started started_;
  bool active_ = false;    // between Start and Stop
  bool reported_ = false;  // Started was called for this recording
  std::string sourceName_;
  std::vector<int16_t> samples_;
};

}  // namespace tovrin::scoring
