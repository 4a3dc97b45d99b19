#include "cli/say_session.h"

#include <unistd.h>

#include <chrono>

#include "cli/event_json.h"
#include "cli/progress_bar.h"
#include "cli/say_options.h"
#include "core/program_folder.h"
#include "core/text_codec.h"
#include "settings/learn_settings.h"
#include "speech/practice_render.h"
#include "tovrin/voice_stream.h"

namespace tovrin::cli {

using namespace speech;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr int kProgressWidth = 40;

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
    std::lock_guard lock(mutex_);
    eventsPending_ = true;
  }
  eventsWaiting_.notify_one();
}

void SaySession::WaitForEvents() {
  std::unique_lock lock(mutex_);
  eventsWaiting_.wait_for(lock, kPollInterval, [this] { return eventsPending_; });
  eventsPending_ = false;
}

// Empties the queue, printing the word events when asked.
void SaySession::DrainEvents(const std::u16string& text, bool print) {
  speech::DrainEvents(*speech.voice, [&](const SPEVENT& event) {
    if (print && event.eEventId == SPEI_WORD_BOUNDARY) PrintWordEvent(event, text);
    return true;
  });
  std::fflush(out_);
}

void SaySession::PrintWordEvent(const SPEVENT& event, const std::u16string& text) {
  const std::string line = WordEventJson(StreamOffsetMs(event.ullAudioStreamOffset),
                                         static_cast<uint32_t>(event.lParam),
                                         static_cast<uint32_t>(event.wParam), text);
  std::fprintf(out_, "%s\n", line.c_str());
}

int SaySession::SpeakAloud(const std::string& text, bool printEvents) {
  std::u16string wide = Utf8ToUtf16(text);
  HRESULT hr = speech.audioOut ? speech.voice->Speak(wide, SPF_ASYNC | SPF_IS_NOT_XML, nullptr)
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
  while (speech.voice->WaitUntilDone(0) != S_OK) {
    WaitForEvents();
    DrainEvents(wide, printEvents);
  }
  DrainEvents(wide, printEvents);
  // The text ended early when the sound server died or stopped answering.
  SPVOICESTATUS status;
  speech.voice->GetStatus(&status, nullptr);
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

int SaySession::RenderToFile(const std::string& text, const SayOptions& options) {
  const std::u16string wide = Utf8ToUtf16(text);
  if (options.repeat || options.gapPercent) {
    const std::string ini = WritableFilePath("Tovrin.ini");
    const PracticeSettings settings{options.repeat.value_or(ReadLearnRepeat(ini)),
                                    options.gapPercent.value_or(ReadLearnGap(ini))};
    CPracticeRender render(*speech.voice, settings);
    const int result = Render(render, wide, *options.outputPath, options.outputType);
    return result == kExitOk ? WriteSubtitles(render.SentenceCues(), options) : result;
  }
  CAudioFileRender render(*speech.voice);
  const int result = Render(render, wide, *options.outputPath, options.outputType);
  if (result != kExitOk) return result;
  if (options.events) {
    for (const SPEVENT& event : render.Events())
      if (event.eEventId == SPEI_WORD_BOUNDARY) PrintWordEvent(event, wide);
  }
  return WriteSubtitles(render.SentenceCues(), options);
}

// Into the file, with a progress bar on a terminal.
int SaySession::Render(CAudioRender& render, const std::u16string& text, const std::string& path,
                       AudioFileType type) {
  if (!render.Start(text, path, type)) {
    std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", path.c_str(), render.error().c_str());
    return kExitUnwritableOutput;
  }
  const bool bar = isatty(fileno(err_));
  while (render.Poll()) {
    if (bar) {
      std::fputs(ProgressBarLine(size_t(render.Progress() * 1000), 1000, kProgressWidth).c_str(), err_);
      std::fflush(err_);
    }
    WaitForEvents();
  }
  const bool ok = render.Finish();
  if (bar) std::fprintf(err_, "%s\n", ProgressBarLine(1, 1, kProgressWidth).c_str());
  if (ok) return kExitOk;
  std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", path.c_str(), render.error().c_str());
  return kExitUnwritableOutput;
}

int SaySession::WriteSubtitles(const std::vector<SubtitleCue>& cues, const SayOptions& options) {
  std::string error;
  if (WriteSubtitleFiles(cues, options.srtPath.value_or(""), options.lrcPath.value_or(""), &error))
    return kExitOk;
  std::fprintf(err_, "tovrin-say: cannot write subtitles %s\n", error.c_str());
  return kExitUnwritableOutput;
}

}  // namespace tovrin::cli
