#pragma once
// One run of tovrin-say: the engine, its event announcements, and the two
// ways of speaking (aloud, waiting for the end; into a file, with a progress
// bar on a terminal, or the share done reported to the batch that runs it).

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/practice_schedule.h"
#include "speech/audio_file_render.h"
#include "speech/lexicon_speech.h"
#include "speech/text2speech.h"

namespace tovrin::cli {

// What one render writes.
struct RenderJob {
  std::string path;
  speech::AudioFileType type = speech::AudioFileType::Wav;
  std::string srtPath, lrcPath;              // empty: not written
  std::optional<PracticeSettings> practice;  // repeat-and-shadow instead of one reading
  bool events = false;                       // print the word events (one reading only)
  speech::AudioFileTags tags;
  bool lyrics = false;                       // the sentences as the file's lyrics (MP3)
};

class SaySession {
 public:
  SaySession(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  bool Start();  // false (message printed) when the engine cannot start
  int SpeakAloud(const std::string& text, bool printEvents);
  // Renders into job.path, then writes the subtitle files asked for.
  int Render(std::string text, const RenderJob& job);

  CText2Speech speech;

 private:
  void OnEventsWaiting();
  void WaitForEvents();
  void DrainEvents(const std::u16string& text, bool print);
  void PrintWordEvent(const RenderedWord& word, std::u16string_view text);
  int RenderInto(CAudioRender& render, std::u16string text, const RenderJob& job);
  void ShowProgress(double share, bool done);
  int WriteSubtitles(const std::vector<SubtitleCue>& cues, const RenderJob& job);

  LexiconSpeech spoken_;  // the text read aloud
  std::FILE* out_;
  std::FILE* err_;
  std::mutex mutex_;
  std::condition_variable eventsWaiting_;
  bool eventsPending_ = false;
};

}  // namespace tovrin::cli
