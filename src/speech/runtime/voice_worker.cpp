// The voice's worker: renders queued Speak calls one after another.
#include <algorithm>
#include <optional>

#include "speech/runtime/result_codes.h"
#include "speech/runtime/voice_impl.h"

namespace tovrin::speech {
namespace {

// Takes queued requests one at a time on the voice's worker thread and turns them into audio and
// events. WorkerLoop picks a request and notes the generation; RenderToFile or RenderToSound then
// wraps the destination in a FrameTarget and feeds it through Synthesize or PlayRecording. File
// events go out as they are rendered, sound events wait for the playback clock. The mutex must not
// be held while rendering, because the rendering methods lock it themselves. A purge sets stop and
// advances the generation, so rendering ends and its late events are dropped.
SPEVENT StreamEvent(SPEVENTENUM id, uint32_t stream, uint64_t frames) {
  SPEVENT e;
  e.eEventId = id;
  e.ulStreamNum = stream;
  e.ullAudioStreamOffset = frames * detail::kFrameBytes;
  return e;
}

// The caller's whole sentences of a plain text, for the renderer's pieces.
std::vector<uint32_t> SentenceStartsOf(const SpeakRequest& r) {
  return r.sentenceStarts && !r.markup ? r.sentenceStarts(*r.text) : std::vector<uint32_t>{};
}

class SoundTarget : public detail::FrameTarget {
 public:
  explicit SoundTarget(detail::PulseOutput& pulse) : pulse_(pulse) {}
  // Needs no pause check, unlike FileTarget: SetPaused corks the output itself.
  bool WriteFrames(const int16_t* interleaved, size_t frames) override {
    return pulse_.Write(interleaved, frames);
  }

 private:
  detail::PulseOutput& pulse_;
};

// A file takes frames at its own rate and channels (rendered speech), or at
// the output's 44,100 Hz stereo (recordings, which the file converts).
class FileTarget : public detail::FrameTarget {
 public:
  FileTarget(SpVoice::Impl& voice, detail::AudioFileStream& file, bool fileFormat)
      : voice_(voice), file_(file), fileFormat_(fileFormat) {}
  uint32_t Rate() const override { return fileFormat_ ? file_.FileRate() : detail::kOutputRate; }
  uint16_t Channels() const override { return fileFormat_ ? file_.FileChannels() : detail::kOutputChannels; }
  bool WriteFrames(const int16_t* interleaved, size_t frames) override {
    // Blocks while the voice is paused. A stop makes it refuse the frames, so a refusal alone does
    // not prove a write error.
    if (!voice_.WaitWhilePaused()) return false;
    return fileFormat_ ? file_.WriteFileFrames(interleaved, frames) : file_.WriteFrames(interleaved, frames);
  }

 private:
  SpVoice::Impl& voice_;
  detail::AudioFileStream& file_;
  const bool fileFormat_;
};

}  // namespace

void SpVoice::Impl::WorkerLoop() {
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [&] { return quit || !pending.empty() || flushedGeneration != generation; });
    if (quit) return;
    // Comes before taking a request, so new speech is not written behind audio that a purge
    // discarded.
    if (flushedGeneration != generation) {
      // After a purge: drop what the output still holds, then confirm.
      const uint64_t target = generation;
      lock.unlock();
      pulse.Flush();
      lock.lock();
      // Confirms the generation read before unlocking, not the current one. If a purge moves it
      // from 5 to 6 during the flush, 5 is stored, the two still differ and the loop flushes
      // again.
      flushedGeneration = target;
      changed.notify_all();
      continue;
    }
    SpeakRequest request = std::move(pending.front());
    pending.pop_front();
    running = true;
    current = request.stream;
    // Cleared under the same lock that takes the request and its generation. Purge changes these
    // under that lock too, so it either removes the request beforehand or sets stop after this
    // line, and is not lost.
    stop = false;
    const uint64_t gen = generation;
    lock.unlock();
    Render(request, gen);  // its result comes with the stream's end event
    request.file.reset();  // the file streams may be closed by their owners from now on
    request.recording.reset();
    lock.lock();
    running = false;
    // A purge may have moved this further already: with stream 3 rendering and 4 and 5 pending it
    // sets 5, and finishing 3 must not take it back.
    lastFinished = std::max(lastFinished, request.stream);
    changed.notify_all();
  }
}

HRESULT SpVoice::Impl::Synthesize(detail::StreamRenderer& renderer, const char* what,
                                  detail::PipelinedSink* pipe) {
  while (!stop) {
    // Read anew for each piece, so a voice change takes effect at the next piece. The shared
    // pointer keeps the voice data alive while the engine uses it.
    std::shared_ptr<const SpObjectToken::Data> voiceNow;
    {
      std::lock_guard lock(mutex);
      voiceNow = voice;
    }
    detail::SpeechEngine* speaker = voiceNow && voiceNow->engine ? voiceNow->engine : engine;
    if (!renderer.NextPiece(*speaker, voiceNow ? voiceNow->engineVoice : std::string())) break;
    const detail::SynthRequest synth = renderer.PieceRequest();
    const int err = pipe ? speaker->Synthesize(synth, *pipe) : speaker->Synthesize(synth, renderer);
    // Must precede the error return as well as EndPiece, since the callers go on to use the
    // renderer after a failure.
    if (pipe) pipe->Drain();  // the renderer is ours again
    if (err != 0) return failures.Fail(SPERR_ENGINE_FAILED, speaker->FailureText(err, what));
    renderer.EndPiece();
    if (renderer.StopRequested()) break;
  }
  return S_OK;
}

HRESULT SpVoice::Impl::Render(SpeakRequest& request, uint64_t gen) {
  return request.file ? RenderToFile(request, gen) : RenderToSound(request, gen);
}

bool SpVoice::Impl::WaitWhilePaused() {
  std::unique_lock lock(mutex);
  // Whoever sets stop must also notify changed, as Purge and the destructor do, or a paused file
  // rendering would stay blocked here.
  changed.wait(lock, [&] { return !paused || stop; });
  return !stop;
}

HRESULT SpVoice::Impl::RenderToFile(SpeakRequest& r, uint64_t gen) {
  FileTarget target(*this, *r.file, !r.recording);
  uint64_t frames = 0;
  auto out = [&](const detail::TimedEvent& te) {
    SPEVENT e = te.event;
    // Counts bytes of the 44,100 Hz timeline, whatever rate the file itself has.
    e.ullAudioStreamOffset = te.frame * detail::kFrameBytes;
    DeliverNow({e}, gen);
  };
  DeliverNow({StreamEvent(SPEI_START_INPUT_STREAM, r.stream, 0)}, gen);
  HRESULT synthesized = S_OK;
  bool complete = true;
  if (r.recording) {
    const PlayedRecording played = PlayRecording(r, target);
    complete = played.complete;
    frames = played.frames;
  } else {
    const RenderedText rendered = RenderTextToFile(r, target, r.file->Encodes(), out);
    synthesized = rendered.synthesized;
    complete = rendered.complete;
    frames = rendered.frames;
  }
  // The stream's reason of a failed write becomes the voice's.
  const HRESULT hr = Failed(synthesized) ? synthesized
                     : complete || stop    ? S_OK
                                           : failures.Fail(SPERR_FILE_WRITE_FAILED, r.file->WriteFailure());
  // An engine failure outranks a write failure, and frames refused because of a stop count as
  // success.
  SetStreamResult(r.stream, hr);
  DeliverNow({StreamEvent(SPEI_END_INPUT_STREAM, r.stream, frames)}, gen);
  return hr;
}

// The slowest stage gets a thread of its own: a file's encoder, or else (WAV)
// resampling and writing, which then go on while the engine synthesises.
RenderedText SpVoice::Impl::RenderTextToFile(const SpeakRequest& r, detail::FrameTarget& target, bool encodes,
                                             const detail::StreamRenderer::EventOut& out) {
  RenderedText rendered;
  // Declared before the renderer, which keeps writing to it, so it is destroyed after it.
  std::optional<detail::PipelinedTarget> encoder;
  if (encodes) encoder.emplace(target);
  detail::StreamRenderer renderer(*r.text, r.markup, r.rate, r.stream, r.volume, false,
                                  encoder ? *encoder : target, stop, out);
  renderer.UseSentenceStarts(SentenceStartsOf(r));
  renderer.ReadPhonemes(r.phonemes);
  if (encoder) {
    rendered.synthesized = Synthesize(renderer, "speaking into a file");
  } else {
    detail::PipelinedSink pipe(renderer);
    rendered.synthesized = Synthesize(renderer, "speaking into a file", &pipe);
  }
  rendered.complete = renderer.Finish();
  // Drained after Finish, so frames handed over last are covered too; a failure here overrides a
  // successful Finish.
  if (encoder && !encoder->Drain()) rendered.complete = false;
  rendered.frames = renderer.FramesRendered();
  return rendered;
}

// The recording's frames into the target at the voice's volume, until its
// end or a stop.
PlayedRecording SpVoice::Impl::PlayRecording(const SpeakRequest& r, detail::FrameTarget& target) {
  constexpr size_t kChunk = 2048;
  std::vector<int16_t> frames(2 * kChunk);
  // Volume as a 16-bit fraction: 100 gives 65536 and 50 gives 32768, which turns a sample of 1000
  // into 500. The products fit 32 bits only for volumes up to 100.
  const int32_t gain = int32_t(r.volume) * 65536 / 100;
  PlayedRecording played;
  while (!stop) {
    const size_t n = r.recording->ReadFrames(frames.data(), kChunk);
    if (n == 0) break;
    for (size_t i = 0; i < 2 * n; ++i) frames[i] = int16_t((int32_t(frames[i]) * gain) >> 16);
    if (!target.WriteFrames(frames.data(), n)) {
      played.complete = false;
      break;
    }
    played.frames += n;
  }
  return played;
}

void SpVoice::Impl::SetStreamResult(uint32_t stream, HRESULT hr) {
  // A success need not clear an older failure: NoteDelivered compares stream numbers, so a failure
  // of stream 4 does not touch the end of stream 5.
  if (Succeeded(hr)) return;
  std::lock_guard lock(mutex);
  failedStream = stream;
  failedResult = hr;
}

HRESULT SpVoice::Impl::RenderToSound(SpeakRequest& r, uint64_t gen) {
  const HRESULT opened = EnsureSoundOutput();
  if (Failed(opened)) {
    SetStreamResult(r.stream, opened);
    // Nothing will be played, so no clock would release these events; both go out at once and the
    // caller still sees a complete stream.
    DeliverNow({StreamEvent(SPEI_START_INPUT_STREAM, r.stream, 0), StreamEvent(SPEI_END_INPUT_STREAM, r.stream, 0)},
               gen);
    return opened;
  }
  SoundTarget target(pulse);
  const uint64_t base = pulse.WrittenFrames();
  {
    std::lock_guard lock(mutex);
    streamBase = base;
  }
  auto out = [&](const detail::TimedEvent& te) {
    detail::TimedEvent heard = te;
    heard.event.ullAudioStreamOffset = te.frame * detail::kFrameBytes;
    // Moves the event from stream time to output time. With base 88,200, an event at frame 44,100
    // is due at output frame 132,300, while its byte offset stays relative to the stream.
    heard.frame = base + te.frame;
    DeliverWhenHeard(heard, gen);
  };
  out({StreamEvent(SPEI_START_INPUT_STREAM, r.stream, 0), 0});
  HRESULT synthesized = S_OK;
  bool complete = true;
  uint64_t frames = 0;
  if (r.recording) {
    const PlayedRecording played = PlayRecording(r, target);
    complete = played.complete;
    frames = played.frames;
  } else {
    detail::StreamRenderer renderer(*r.text, r.markup, r.rate, r.stream, r.volume, true, target, stop, out);
    renderer.UseSentenceStarts(SentenceStartsOf(r));
    renderer.ReadPhonemes(r.phonemes);
    synthesized = Synthesize(renderer, "speaking");
    complete = renderer.Finish();
    frames = renderer.FramesRendered();
  }
  if (stop) return S_OK;
  // The offset of 0 is a placeholder, as out replaces it with the one for frames.
  out({StreamEvent(SPEI_END_INPUT_STREAM, r.stream, 0), frames});
  bool heard = complete;
  bool last = false;
  {
    std::lock_guard lock(mutex);
    // With another request waiting, draining is skipped, so the next stream can be written while
    // this one still plays.
    last = pending.empty();
  }
  // Nothing follows: let the output play out, so the end is heard and timed.
  if (heard && last) heard = pulse.Drain();
  // Asked again because a purge during the drain would otherwise be reported as lost sound output.
  if (stop) return S_OK;
  const std::string lost = pulse.Failure();
  const HRESULT hr = Failed(synthesized) ? synthesized
                     : !heard ? detail::NoAudioOutput(failures, lost.empty() ? "the sound output stopped playing" : lost)
                              : S_OK;
  SetStreamResult(r.stream, hr);
  // A stalled or failed output never reaches the last events: hand them over now.
  DeliverHeard(!heard);
  return hr;
}

}  // namespace tovrin::speech
