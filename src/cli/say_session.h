#pragma once
// One run of tovrin-say: the engine, its event announcements, and the two
// ways of speaking (aloud, waiting for the end; into a file, with a progress
// bar on a terminal).

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "cli/say_options.h"
#include "speech/audio_file_render.h"
#include "speech/text2speech.h"

namespace tovrin::cli {

class SaySession {
 public:
  SaySession(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  bool Start();  // false (message printed) when the engine cannot start
  int SpeakAloud(const std::string& text, bool printEvents);
  // Renders into options.outputPath (type options.outputType), then writes
  // the subtitle files asked for: the text read once, or its repeat-and-shadow
  // practice when a repeat or a gap is asked for.
  int RenderToFile(const std::string& text, const SayOptions& options);

  CText2Speech speech;

 private:
  void OnEventsWaiting();
  void WaitForEvents();
  void DrainEvents(const std::u16string& text, bool print);
  void PrintWordEvent(const speech::SPEVENT& event, const std::u16string& text);
  int Render(CAudioRender& render, const std::u16string& text, const std::string& path,
             speech::AudioFileType type);
  int WriteSubtitles(const std::vector<SubtitleCue>& cues, const SayOptions& options);

  std::FILE* out_;
  std::FILE* err_;
  std::mutex mutex_;
  std::condition_variable eventsWaiting_;
  bool eventsPending_ = false;
};

}  // namespace tovrin::cli
