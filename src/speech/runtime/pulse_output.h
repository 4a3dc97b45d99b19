#pragma once
// Playback of 44,100 Hz 16-bit stereo through the default PulseAudio sink,
// with a playback clock that follows what is heard. Private to the runtime.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tovrin::speech::detail {

class PulseOutput {
 public:
  PulseOutput();
  ~PulseOutput();
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  // True when a sound server answers (no autospawn); sinkName gets the
  // default sink's name. Used for the audio-output token.
  static bool ServerAvailable(std::string* sinkName, std::string* error);

  // PulseConnection::RefusedAtOnce: never waits for the server.
  static bool ServerRefusesAtOnce(std::string* error);

  // Connects and opens a new playback stream whose frames count from 0.
  // False with a readable reason when no server answers or the stream fails.
  // Waits for the server (up to seconds), holding no lock the other calls
  // need meanwhile.
  bool Open(std::string* error);
  // True while the stream can go on as it stands: not broken, and no Write
  // or Drain has given up on it (see Failure); otherwise Open anew.
  bool IsOpen() const;
  void Close();

  // Queues frames (interleaved L R). Blocks while more than maxLeadFrames
  // have been written but not yet heard, so synthesis stays a bounded
  // distance ahead of playback; once the lead is full it sleeps until a
  // block of 50 ms (at most half the lead) fits again, so a steady writer
  // wakes about 20 times a second. False when aborted or the stream failed.
  bool Write(const int16_t* interleaved, size_t frames);
  void SetMaxLead(uint64_t maxLeadFrames);

  uint64_t WrittenFrames() const;
  // Frames of this stream heard so far, from the server's timing reports
  // moved on by elapsed time; never decreases, never passes WrittenFrames(),
  // frozen while corked. Callable from any thread.
  uint64_t PlayedFrames() const;

  // Pause/resume; Write keeps blocking while corked. Asks the server and
  // returns without waiting for it: the clock stands still from a pause
  // until the server has reported its timing after the resume.
  void Cork(bool paused);
  // Drops what is queued but not yet heard and clears Abort. WrittenFrames()
  // drops back to where the next written frame will be heard: PlayedFrames(),
  // or a few ms past it when the sink still holds audio it cannot take back
  // (the clock then reaches it by itself). Later writes continue the clock
  // without a gap.
  void Flush();
  // Blocks until everything written has been heard by the clock; false on
  // Abort, Close, a failed stream, or a clock that stops moving for 3 s.
  bool Drain();
  // Why the latest Write or Drain gave up, other than Abort or Close: the
  // connection was lost, or the server stopped answering. Empty otherwise.
  std::string Failure() const;
  // Wakes a blocked Write or Drain (from any thread); they return false.
  // Cleared by the next Flush or Open.
  void Abort();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::speech::detail
