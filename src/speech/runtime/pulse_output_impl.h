#pragma once
// PulseOutput's state, shared by its parts: the calls (pulse_output.cpp),
// the clock (pulse_output_clock.cpp), writing and draining
// (pulse_output_feed.cpp). Private to the runtime.

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "speech/runtime/output_format.h"
#include "speech/runtime/pulse_connection.h"
#include "speech/runtime/pulse_output.h"
#include "speech/runtime/pulse_stream.h"
#include "speech/runtime/wakeable_sleep.h"

namespace tovrin::speech::detail {

struct PulseOutput::Impl {
  // Open and Close take it exclusively; everything else shares it, so the
  // connection cannot vanish under a waiting Write or a polling reader.
  mutable std::shared_mutex life;
  std::unique_ptr<PulseConnection> conn;
  pa_stream* stream = nullptr;
  std::atomic<bool> aborted{false};
  std::atomic<bool> closing{false};
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> played{0};
  std::atomic<uint64_t> maxLead{kOutputRate / 2};
  // Where Write and Drain sleep: the loop's own signal would wake them at
  // every server request and timing report.
  WakeableSleep sleep;
  // Under the loop lock:
  bool corked = false;
  pa_operation* timingRequest = nullptr;
  pa_operation* resumeTiming = nullptr;  // the first report after a resume
  pa_usec_t lastTimingRequest = 0;
  pa_usec_t restartedAt = 0;  // when audio came after everything had been heard
  // How far this stream's frame numbers run ahead of the server's: a flush
  // can leave the clock a little past the server's write position.
  uint64_t aheadOfServer = 0;
  std::string failure;
  // Frames accepted by Write that the server has no room for yet; fed to it
  // as room appears, so the caller may run up to maxLead ahead of what is
  // heard instead of the server's small buffer.
  std::vector<int16_t> queued;
  size_t queuedAt = 0;  // first sample of queued not yet handed on

  bool Usable() const { return conn && stream; }
  bool Stopped() const { return aborted || closing || StreamBroken(*conn, stream); }
  void Wake() { sleep.Wake(); }
  void SleepLocked(uint64_t ticket, pa_usec_t usec);  // loop locked; lets it go meanwhile
  uint64_t Clock();                // loop locked
  bool AwaitingResume();           // loop locked
  bool Playing();                  // loop locked: the latest report says so
  bool GiveUp(const char* what);   // loop locked; false, with the failure noted
  void AskTiming(bool playing);    // loop locked
  void DropTimingRequest();
  uint64_t Room();                 // loop locked
  uint64_t Block() const;           // frames a sleeping Write waits room for
  size_t QueuedFrames() const { return (queued.size() - queuedAt) / kOutputChannels; }
  void Feed();                     // loop locked
  void Queue(const int16_t* data, size_t frames);  // loop locked
  void DropQueued();               // loop locked
  static void OnWritable(pa_stream*, size_t, void* self);
  bool WriteLocked(const int16_t* data, size_t frames);
  bool DrainLocked();
  void CloseLocked();
};

}  // namespace tovrin::speech::detail
