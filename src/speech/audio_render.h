#pragma once
// A text rendered into an audio file without blocking the caller: the voice
// speaks into a new file stream on the runtime's threads while the caller
// polls for progress, may cancel, and finally puts the file in place. The
// window's progress dialog and tovrin-say's progress bar drive any render
// through this class; what is spoken is the subclass's: the text read once
// (CAudioFileRender) or its repeat-and-shadow practice (CPracticeRender).
//
// The voice's events during the render belong to the render. Calls come
// from one thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "speech/lexicon_speech.h"
#include "speech/subtitles.h"
#include "tovrin/speech_runtime.h"
#include "tovrin/voice_stream.h"

namespace tovrin {

class CAudioRender {
 public:
  explicit CAudioRender(speech::SpVoice& voice) : voice_(voice) {}
  virtual ~CAudioRender() = default;
  CAudioRender(const CAudioRender&) = delete;
  CAudioRender& operator=(const CAudioRender&) = delete;

  // Binds a new file stream for path and starts speaking the text (plain
  // text) into it. A paused voice is resumed first: a file is rendered from
  // any state. False (reason in error()) when the file cannot be created.
  bool Start(std::u16string text, const std::string& path, speech::AudioFileType type);
  // Takes the events that wait. True while the render goes on.
  virtual bool Poll() = 0;
  // The share of the work done so far, 0 ... 1.
  virtual double Progress() const = 0;
  // The text the subtitles show, unit for unit the text the next Start
  // speaks: the text box's (ShownText), where the voice is given its
  // EngineText with full stops put in for pauses. Without it, or when the
  // lengths differ, the subtitles show the spoken text.
  void SetShownText(std::u16string shown) { shown_ = std::move(shown); }
  // Tags for the file of the next Start. withLyrics: an MP3 also gets the
  // render's sentences as its lyrics, in timed lyrics lines.
  void SetTags(speech::AudioFileTags tags, bool withLyrics);
  // The pronunciation dictionary the text is read through; null: none.
  void SetLexicon(std::shared_ptr<const Lexicon> lexicon) { lexicon_ = std::move(lexicon); }
  // Stops the render; Finish then drops the file and leaves the path alone.
  void Cancel();
  // Waits for the end of the render, routes the voice back to its previous
  // output and puts the file in place, or drops it after a cancel or a
  // failure. True when the complete file is at the path.
  bool Finish();

  bool cancelled() const { return cancelled_; }
  const std::string& error() const { return error_; }
  // Milliseconds of audio rendered, exact to the frame once finished.
  virtual uint64_t DurationMs() const = 0;
  // The subtitles of what was rendered, one cue for each sentence heard.
  virtual std::vector<SubtitleCue> SentenceCues() const = 0;

 protected:
  // The voice speaks into the file now: start speaking the text.
  virtual void Begin(std::u16string text) = 0;
  // Waits until everything is in the file, or the render was cancelled or failed.
  virtual void Complete() = 0;
  // For the subclass's destructor: a render still running is cancelled and
  // its file dropped.
  void Abandon();
  bool running() const { return running_; }
  // The render failed: hr with the reason of the object that failed (the
  // voice or the file stream). The first failure is kept; the file is dropped.
  void Fail(speech::HRESULT hr, const std::string& message);
  // Fail with the voice's own reason for hr, when hr is a failure.
  void FailIfVoiceFailed(speech::HRESULT hr);
  bool failed() const { return speech::Failed(failure_); }
  // The spoken text as the subtitles show it (SetShownText).
  std::u16string_view Shown(std::u16string_view spoken) const {
    return shown_.size() == spoken.size() ? std::u16string_view(shown_) : spoken;
  }

  speech::SpVoice& voice_;
  std::optional<speech::ScopedFileOutput> output_;
  std::shared_ptr<const Lexicon> lexicon_;
  // The text now spoken, its events moved back onto the text.
  LexiconSpeech spoken_;

 private:
  void HandLyricsToStream();

  std::u16string shown_;
  std::optional<speech::AudioFileTags> tags_;
  bool lyrics_ = false;
  bool running_ = false;
  bool cancelled_ = false;
  speech::HRESULT failure_ = speech::S_OK;
  std::string error_;
};

}  // namespace tovrin
