#pragma once
// The voice's inner state, shared by its API calls (UI thread), its worker
// thread (one Speak call at a time, through the engine thread) and its
// event thread (events of the sound output, delivered when heard). Private.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "speech/runtime/audio_file_stream.h"
#include "speech/runtime/audio_out.h"
#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/event_queue.h"
#include "speech/runtime/failure_details.h"
#include "speech/runtime/pipelined_sink.h"
#include "speech/runtime/pipelined_target.h"
#include "speech/runtime/pulse_output.h"
#include "speech/runtime/stream_renderer.h"
#include "speech/runtime/tokens.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {

// One queued Speak call with the settings it was made with.
struct SpeakRequest {
  uint32_t stream = 0;
  std::shared_ptr<const std::u16string> text;  // shared with a caller that keeps it
  bool markup = false;
  bool phonemes = false;  // SPF_PHONEMES
  long rate = 0;
  uint16_t volume = 100;
  SpVoice::SentenceStartFinder sentenceStarts;  // empty: the runtime's own rule
  std::shared_ptr<detail::AudioFileStream> file;  // null: the sound output
  std::shared_ptr<detail::AudioFileStream> recording;  // played instead of speaking text
};

// What playing a recording gave the output.
struct PlayedRecording {
  bool complete = true;  // the target took every frame
  uint64_t frames = 0;
};

// What rendering a text into a file gave.
struct RenderedText {
  HRESULT synthesized = S_OK;  // or the engine's failure
  bool complete = true;        // the file took every frame
  uint64_t frames = 0;         // of the 44,100 Hz timeline
};

struct SpVoice::Impl {
  explicit Impl(detail::EspeakEngine* e);
  ~Impl();

  // API side (voice_control.cpp)
  HRESULT Queue(std::shared_ptr<const std::u16string> text, std::shared_ptr<detail::AudioFileStream> recording,
                uint32_t flags, uint32_t* streamNumber);

  void Purge();
  void SetPaused(bool paused);
  bool WaitDone(uint32_t timeoutMs, uint32_t stream);

  // worker side (voice_worker.cpp)
  void WorkerLoop();
  HRESULT Render(SpeakRequest& request, uint64_t generation);
  // Every piece of the text through the engine of the voice selected at
  // that moment; S_OK or the engine's failure. pipe, when given, carries the
  // engine's output to the renderer on a thread of its own.
  HRESULT Synthesize(detail::StreamRenderer& renderer, const char* what,
                     detail::PipelinedSink* pipe = nullptr);
  HRESULT RenderToSound(SpeakRequest& request, uint64_t generation);
  HRESULT RenderToFile(SpeakRequest& request, uint64_t generation);
  RenderedText RenderTextToFile(const SpeakRequest& request, detail::FrameTarget& target, bool encodes,
                                const detail::StreamRenderer::EventOut& out);
  PlayedRecording PlayRecording(const SpeakRequest& request, detail::FrameTarget& target);
  HRESULT EnsureSoundOutput();
  // Notes a stream's result before its end is queued, so whoever fetches
  // the end finds the result in the status.
  void SetStreamResult(uint32_t stream, HRESULT hr);
  bool WaitWhilePaused();  // false when the rendering is to stop

  // event side (voice_events.cpp)
  void EventLoop();
  // Queues events now (file output, failures) or when heard (sound output).
  void DeliverNow(std::vector<SPEVENT> events, uint64_t generation);
  void DeliverWhenHeard(const detail::TimedEvent& event, uint64_t generation);
  // Queues the events the playback clock has reached (all of them: every one).
  void DeliverHeard(bool all = false);
  void NoteDelivered(const SPEVENT& event);  // under mutex

  detail::EspeakEngine* engine;  // for a voice without an engine of its own
  detail::EventQueue queue;
  detail::FailureDetails failures;  // this voice's own, for ResultMessage
  detail::PulseOutput pulse;

  mutable std::mutex mutex;
  std::condition_variable changed;  // any state below changed
  // Settings applied to later Speak calls.
  long rate = 0;
  uint16_t volume = 100;
  SpVoice::SentenceStartFinder sentenceStarts;
  std::shared_ptr<const SpObjectToken::Data> voice;
  std::shared_ptr<ISpStreamFormat> output;  // null: the default sound output
  std::shared_ptr<detail::PulseAudioOut> defaultOutput;

  std::deque<SpeakRequest> pending;
  uint32_t lastQueued = 0;
  uint32_t current = 0;
  uint32_t lastFinished = 0;
  bool running = false;
  bool paused = false;
  bool quit = false;
  uint64_t generation = 0;  // advanced by every purge
  uint64_t flushedGeneration = 0;
  std::atomic<bool> stop{false};
  uint64_t streamBase = 0;  // output frame at which the latest sound stream began
  std::deque<detail::TimedEvent> heardLater;  // sound-output events, frames of the output
  SPVOICESTATUS status;
  uint32_t failedStream = 0;  // the latest stream that failed, and how
  HRESULT failedResult = S_OK;

  // Held while events move into the queue, so a purge cannot miss any.
  std::mutex deliverMutex;

  std::thread worker;
  std::thread events;
};


}  // namespace tovrin::speech
