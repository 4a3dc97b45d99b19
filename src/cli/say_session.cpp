#include "cli/say_session.h"

#include <unistd.h>

#include <chrono>

#include "cli/event_json.h"
#include "cli/practice_render.h"
#include "cli/progress_bar.h"
#include "cli/say_options.h"
#include "core/program_folder.h"
#include "core/text_codec.h"
#include "settings/learn_settings.h"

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
  const uint32_t bytesPerSecond = CdQualityStereoFormat().nAvgBytesPerSec;
  SPEVENT event;
  uint32_t fetched = 0;
  while (Succeeded(speech.voice->GetEvents(1, &event, &fetched)) && fetched == 1) {
    if (print && event.eEventId == SPEI_WORD_BOUNDARY) {
      std::string line = WordEventJson(StreamOffsetToMs(event.ullAudioStreamOffset, bytesPerSecond),
                                       static_cast<uint32_t>(event.lParam),
                                       static_cast<uint32_t>(event.wParam), text);
      std::fprintf(out_, "%s\n", line.c_str());
    }
    SpClearEvent(&event);
  }
  std::fflush(out_);
}

int SaySession::SpeakAloud(const std::string& text, bool printEvents) {
  std::u16string wide = Utf8ToUtf16(text);
  HRESULT hr = speech.audioOut ? speech.voice->Speak(wide, SPF_ASYNC | SPF_IS_NOT_XML, nullptr)
                               : SPERR_NO_AUDIO_OUTPUT;
  if (hr == SPERR_NO_AUDIO_OUTPUT) {
    std::fprintf(err_, "tovrin-say: no sound server answers (%s); use -o FILE to render into a file\n",
                 ResultMessage(hr).c_str());
    return kExitNoSoundServer;
  }
  if (Failed(hr)) {
    std::fprintf(err_, "tovrin-say: speaking failed: %s\n", ResultMessage(hr).c_str());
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
                 ResultMessage(status.hrLastResult).c_str());
    return kExitNoSoundServer;
  }
  if (Failed(status.hrLastResult)) {
    std::fprintf(err_, "tovrin-say: speaking failed: %s\n", ResultMessage(status.hrLastResult).c_str());
    return kExitFailure;
  }
  return kExitOk;
}

int SaySession::RenderToFile(const std::string& text, const SayOptions& options) {
  if (options.repeat || options.gapPercent) return RenderPracticeToFile(text, options);
  const std::string& path = *options.outputPath;
  const std::u16string wide = Utf8ToUtf16(text);
  CAudioFileRender render(*speech.voice);
  if (!render.Start(wide, path, options.outputType)) {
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
  if (!ok) {
    std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", path.c_str(), render.error().c_str());
    return kExitUnwritableOutput;
  }
  if (options.events) PrintWordEvents(render, wide);
  std::string error;
  if (!WriteSubtitleFiles(render.SentenceCues(), options.srtPath.value_or(""),
                          options.lrcPath.value_or(""), &error)) {
    std::fprintf(err_, "tovrin-say: cannot write subtitles %s\n", error.c_str());
    return kExitUnwritableOutput;
  }
  return kExitOk;
}

int SaySession::RenderPracticeToFile(const std::string& text, const SayOptions& options) {
  const std::string& path = *options.outputPath;
  const std::string ini = WritableFilePath("Tovrin.ini");
  const PracticeSettings settings{options.repeat.value_or(ReadLearnRepeat(ini)),
                                  options.gapPercent.value_or(ReadLearnGap(ini))};
  const bool bar = isatty(fileno(err_));
  auto progress = [&](double done) {
    if (!bar) return;
    std::fputs(ProgressBarLine(size_t(done * 1000), 1000, kProgressWidth).c_str(), err_);
    std::fflush(err_);
  };
  const PracticeRenderResult result =
      RenderPractice(*speech.voice, Utf8ToUtf16(text), path, options.outputType, settings, progress);
  if (bar) std::fprintf(err_, "%s\n", ProgressBarLine(1, 1, kProgressWidth).c_str());
  if (!result.ok) {
    std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", path.c_str(), result.error.c_str());
    return kExitUnwritableOutput;
  }
  std::string error;
  if (!WriteSubtitleFiles(result.cues, options.srtPath.value_or(""), options.lrcPath.value_or(""),
                          &error)) {
    std::fprintf(err_, "tovrin-say: cannot write subtitles %s\n", error.c_str());
    return kExitUnwritableOutput;
  }
  return kExitOk;
}

void SaySession::PrintWordEvents(const CAudioFileRender& render, const std::u16string& text) {
  const uint32_t bytesPerSecond = CdQualityStereoFormat().nAvgBytesPerSec;
  for (const SPEVENT& event : render.Events()) {
    if (event.eEventId != SPEI_WORD_BOUNDARY) continue;
    const std::string line = WordEventJson(StreamOffsetToMs(event.ullAudioStreamOffset, bytesPerSecond),
                                           static_cast<uint32_t>(event.lParam),
                                           static_cast<uint32_t>(event.wParam), text);
    std::fprintf(out_, "%s\n", line.c_str());
  }
}

}  // namespace tovrin::cli
