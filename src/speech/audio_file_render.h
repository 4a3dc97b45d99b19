#pragma once
// Renders a text into an audio file without blocking the caller: the voice
// speaks into a new file stream on the runtime's threads while the caller
// polls for progress, may cancel, and finally puts the file in place. The
// word and sentence events of the render are collected for subtitles.
//
// The voice must queue word and sentence events (SPFEI_ALL_TTS_EVENTS); its
// events during the render belong to the render. Calls come from one thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"
#include "speech/subtitles.h"

namespace tovrin {

class CAudioFileRender {
 public:
  explicit CAudioFileRender(speech::SpVoice& voice);
  // A render still running is cancelled and its file dropped.
  ~CAudioFileRender();
  CAudioFileRender(const CAudioFileRender&) = delete;
  CAudioFileRender& operator=(const CAudioFileRender&) = delete;

  // Binds a new file stream for path and speaks the text into it as plain
  // text. A paused voice is resumed first: a file is rendered from any state.
  // False (reason in error()) when the file cannot be created.
  bool Start(std::u16string text, const std::string& path, speech::AudioFileType type);
  // Takes the events that wait. True while the voice is still rendering.
  bool Poll();
  // The share of the text rendered so far, 0 ... 1.
  double Progress() const;
  // Stops the render; Finish then drops the file and leaves the path alone.
  void Cancel();
  // Waits for the end of the render, routes the voice back to its previous
  // output and puts the file in place, or drops it after a cancel or a
  // failure. True when the complete file is at the path.
  bool Finish();

  bool cancelled() const { return cancelled_; }
  const std::string& error() const { return error_; }
  // Milliseconds of audio rendered, exact to the frame once finished.
  uint64_t DurationMs() const;
  // Word and sentence events in the order rendered, offsets in the stream's
  // 44,100 Hz 16-bit stereo format.
  const std::vector<speech::SPEVENT>& Events() const { return events_; }
  // One cue per sentence, timed by the render's sentence events.
  std::vector<SubtitleCue> SentenceCues() const;

 private:
  speech::SpVoice& voice_;
  std::shared_ptr<speech::ISpStream> stream_;
  std::shared_ptr<speech::ISpStreamFormat> previousOutput_;
  std::u16string text_;
  std::vector<speech::SPEVENT> events_;
  uint64_t endOffset_ = 0;  // byte offset of the end of the stream
  uint32_t progress_ = 0;   // text units done
  uint32_t streamNumber_ = 0;
  bool running_ = false;
  bool cancelled_ = false;
  std::string error_;
};

// A new voice with the model's voice, rate and volume that queues every
// text-to-speech event, for rendering beside a voice that reads aloud.
speech::HRESULT CreateVoiceLike(const speech::SpVoice& model, std::unique_ptr<speech::SpVoice>* voice);

// Milliseconds of audio before a byte offset of the 44,100 Hz 16-bit stereo stream.
uint64_t StreamOffsetMs(uint64_t byteOffset);

// "m:ss", e.g. "4:07", "75:00".
std::string DurationText(uint64_t ms);

// The path with its extension (after the last dot of the file name) replaced
// by the given one, or the extension added when it has none.
std::string PathWithExtension(const std::string& path, const std::string& extension);

// Writes the render's sentences as subtitles into new files (replacing
// existing ones whole, and a link at a path rather than what it points to).
// An empty path is skipped. False, with the reason, when a file could not be
// written.
bool WriteSubtitleFiles(const std::vector<SubtitleCue>& cues, const std::string& srtPath,
                        const std::string& lrcPath, std::string* error);

}  // namespace tovrin
