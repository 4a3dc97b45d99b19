/*
 * Speaks a text through the engine, aloud or into a file, while the calling thread follows its
 * progress. The engine announces events on a thread of its own, which only sets a flag under the
 * mutex and signals. The calling thread waits for that flag, at most one poll interval at a time,
 * then drains the event queue or polls the render again. Start must succeed before SpeakAloud or
 * Render is called. Both of these return an exit code and print the reason for a failure to err.
 */
#include "cli/say_session.h"

#include <unistd.h>

#include <chrono>

#include "cli/batch_progress.h"
#include "cli/event_json.h"
#include "cli/progress_bar.h"
#include "cli/say_options.h"
#include "core/text_codec.h"
#include "speech/practice_render.h"
#include "text/line_breaks.h"
#include "tovrin/voice_stream.h"

namespace tovrin::cli {

using namespace speech;

namespace {

// Bounds each wait, so the end of speech or of a render is noticed even when no event announces
// it.
constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr int kProgressWidth = 40;

// The text the voice is given: the soft breaks of hard-wrapped prose read
// as spaces, not as pauses; positions stay those of the text.
std::u16string VoiceText(const std::string& text) {
  std::u16string wide = Utf8ToUtf16(text);
  FlowWrappedLinesInPlace(wide);
  return wide;
}

}  // namespace

bool SaySession::Start() {
  if (speech.Initialize([this] { OnEventsWaiting(); })) return true;
  std::fprintf(err_, "tovrin-say: %s: %s\n", speech.lastError.c_str(),
               ResultMessage(E_FAIL).c_str());
  return false;
}

// Runs on a runtime thread: only wakes the main thread.
void SaySession::OnEventsWaiting() {
  {
    // The lock ends with this block, before the signal, so the woken thread does not have to wait
    // for it.
    std::lock_guard lock(mutex_);
    eventsPending_ = true;
  }
  eventsWaiting_.notify_one();
}

void SaySession::WaitForEvents() {
  std::unique_lock lock(mutex_);
  // The predicate catches an announcement made before the wait began, which a bare wait would
  // miss.
  eventsWaiting_.wait_for(lock, kPollInterval, [this] { return eventsPending_; });
  eventsPending_ = false;
}

// Empties the queue, printing the word events when asked.
void SaySession::DrainEvents(const std::u16string& text, bool print) {
  // The qualified name reaches the free function: before "::" the lookup passes over the member
  // called speech.
  speech::DrainEvents(*speech.voice, [&](SPEVENT event) {
    if (!spoken_.MapEvent(event)) return true;
    if (print && event.eEventId == SPEI_WORD_BOUNDARY)
      PrintWordEvent({uint32_t(event.lParam), uint32_t(event.wParam), event.ullAudioStreamOffset}, text);
    return true;
  });
  // Flushed at each drain, so a reader on a pipe gets the words while they are being spoken.
  std::fflush(out_);
}

void SaySession::PrintWordEvent(const RenderedWord& word, std::u16string_view text) {
  const std::string line = WordEventJson(StreamOffsetMs(word.offset), word.pos, word.len, text);
  std::fprintf(out_, "%s\n", line.c_str());
}

int SaySession::SpeakAloud(const std::string& text, bool printEvents) {
  std::u16string wide = VoiceText(text);
  // Having no audio output takes the same path as a sound server that does not answer. SPF_ASYNC
  // makes the call return at once, which leaves this thread free to print events during speech.
  HRESULT hr = speech.audioOut
                   ? spoken_.Speak(*speech.voice, speech.lexicon.get(), wide, SPF_ASYNC | SPF_IS_NOT_XML, nullptr)
                   : SPERR_NO_AUDIO_OUTPUT;
  if (hr == SPERR_NO_AUDIO_OUTPUT) {
    std::fprintf(err_, "tovrin-say: no sound server answers (%s); use -o FILE to render into a file\n",
                 speech.voice->ResultMessage(hr).c_str());
    return kExitNoSoundServer;
  }
  if (Failed(hr)) {
    std::fprintf(err_, "tovrin-say: speaking failed: %s\n", speech.voice->ResultMessage(hr).c_str());
    return kExitFailure;
  }
  // A timeout of 0 only asks whether speech is over; the waiting itself is done in WaitForEvents.
  while (speech.voice->WaitUntilDone(0) != S_OK) {
    WaitForEvents();
    DrainEvents(wide, printEvents);
  }
  // Takes the events queued between the last drain in the loop and the end of speech.
  DrainEvents(wide, printEvents);
  // The text ended early when the sound server died or stopped answering.
  SPVOICESTATUS status;
  speech.voice->GetStatus(&status, nullptr);
  // An asynchronous failure shows up only in the status. This code is tested before the general
  // failure check because it has an exit code of its own.
  if (status.hrLastResult == SPERR_NO_AUDIO_OUTPUT) {
    std::fprintf(err_, "tovrin-say: the sound output was lost before the end of the text (%s)\n",
                 speech.voice->ResultMessage(status.hrLastResult).c_str());
    return kExitNoSoundServer;
  }
  if (Failed(status.hrLastResult)) {
    std::fprintf(err_, "tovrin-say: speaking failed: %s\n",
                 speech.voice->ResultMessage(status.hrLastResult).c_str());
    return kExitFailure;
  }
  return kExitOk;
}

int SaySession::Render(std::string text, const RenderJob& job) {
  std::u16string wide = VoiceText(text);
  std::string().swap(text);  // the render keeps the one form it speaks
  if (job.practice) {
    CPracticeRender render(*speech.voice, *job.practice);
    const int result = RenderInto(render, std::move(wide), job);
    return result == kExitOk ? WriteSubtitles(render.SentenceCues(), job) : result;
  }
  // Only what is asked for is kept of the events: a long text costs no more.
  const bool subtitles = !job.srtPath.empty() || !job.lrcPath.empty() || job.lyrics;
  unsigned keep = CAudioFileRender::kKeepNothing;
  // Lyrics need the sentences too, even when no subtitle file is asked for.
  if (subtitles) keep |= CAudioFileRender::kKeepSentences;
  if (job.events) keep |= CAudioFileRender::kKeepWords;
  CAudioFileRender render(*speech.voice, keep);
  const int result = RenderInto(render, std::move(wide), job);
  if (result != kExitOk) return result;
  // The text was moved into the render, so the word positions are read against the render's copy.
  for (const RenderedWord& word : render.Words()) PrintWordEvent(word, render.text());
  return subtitles ? WriteSubtitles(render.SentenceCues(), job) : kExitOk;
}

// Into the file, tagged, showing how far it has come.
int SaySession::RenderInto(CAudioRender& render, std::u16string text, const RenderJob& job) {
  render.SetTags(job.tags, job.lyrics);
  render.SetLexicon(speech.lexicon);
  if (!render.Start(std::move(text), job.path, job.type)) {
    std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", job.path.c_str(), render.error().c_str());
    return kExitUnwritableOutput;
  }
  while (render.Poll()) {
    ShowProgress(render.Progress(), false);
    WaitForEvents();
  }
  const bool ok = render.Finish();
  // Called on failure as well, and before the error message, so that the message starts on a line
  // below the bar.
  ShowProgress(1, true);
  if (ok) return kExitOk;
  std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", job.path.c_str(), render.error().c_str());
  return kExitUnwritableOutput;
}

// A bar on a terminal; the share done to the batch that runs this render.
void SaySession::ShowProgress(double share, bool done) {
  // Looked up on the first call and kept for the rest of the process.
  static const std::optional<int> batch = ProgressPipeOfBatch();
  if (batch) {
    // The result of the write is dropped on purpose: a lost progress line does not stop the
    // render.
    const std::string line = ProgressLine(share);
    (void)!write(*batch, line.data(), line.size());
    return;
  }
  if (!isatty(fileno(err_))) return;
  // The cast cuts off the fraction: a share of 0.4567 gives step 456 of 1000.
  std::fputs(ProgressBarLine(size_t(share * 1000), 1000, kProgressWidth).c_str(), err_);
  if (done) std::fputc('\n', err_);
  std::fflush(err_);
}

int SaySession::WriteSubtitles(const std::vector<SubtitleCue>& cues, const RenderJob& job) {
  std::string error;
  if (WriteSubtitleFiles(cues, job.srtPath, job.lrcPath, &error)) return kExitOk;
  std::fprintf(err_, "tovrin-say: cannot write subtitles %s\n", error.c_str());
  return kExitUnwritableOutput;
}

}  // namespace tovrin::cli
