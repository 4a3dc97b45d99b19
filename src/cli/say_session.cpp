#include "cli/say_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cli/event_json.h"
#include "cli/progress_bar.h"
#include "cli/say_options.h"
#include "core/text_codec.h"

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
  return kExitOk;
}

int SaySession::RenderToFile(const std::string& text, const std::string& path, bool printEvents) {
  std::u16string wide = Utf8ToUtf16(text);
  bool done = false;
  std::thread progress;
  if (isatty(fileno(err_))) progress = std::thread([&] { ShowProgressUntilDone(wide, done); });
  bool ok = speech.SpeakToWaveFile(text, path);
  {
    std::lock_guard lock(mutex_);
    done = true;
  }
  eventsWaiting_.notify_all();
  if (progress.joinable()) progress.join();
  if (!ok) {
    std::fprintf(err_, "tovrin-say: cannot write %s: %s\n", path.c_str(), speech.lastError.c_str());
    return kExitUnwritableOutput;
  }
  DrainEvents(wide, printEvents);
  return kExitOk;
}

// Redraws the bar from the voice's current word until the render is done.
void SaySession::ShowProgressUntilDone(const std::u16string& text, const bool& done) {
  std::unique_lock lock(mutex_);
  while (!done) {
    lock.unlock();
    SPVOICESTATUS status;
    speech.voice->GetStatus(&status, nullptr);
    std::string line = ProgressBarLine(status.ulInputWordPos + status.ulInputWordLen, text.size(),
                                       kProgressWidth);
    std::fputs(line.c_str(), err_);
    std::fflush(err_);
    lock.lock();
    eventsWaiting_.wait_for(lock, kPollInterval, [&] { return done; });
  }
  std::fprintf(err_, "%s\n", ProgressBarLine(1, 1, kProgressWidth).c_str());
}

}  // namespace tovrin::cli
