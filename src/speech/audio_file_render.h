#pragma once
// CAudioFileRender: a text read once into an audio file, the voice's word
// and sentence events collected for subtitles: one cue per whole sentence,
// timed by the first word heard in it. The voice must queue word and
// sentence events (SPFEI_ALL_TTS_EVENTS). Beside it, the helpers both
// renders share: a voice of their own, the duration text, the subtitle files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "speech/audio_render.h"
#include "speech/subtitles.h"
#include "tovrin/speech_runtime.h"

namespace tovrin {

class CAudioFileRender : public CAudioRender {
 public:
  explicit CAudioFileRender(speech::SpVoice& voice) : CAudioRender(voice) {}
  ~CAudioFileRender() override { Abandon(); }

  bool Poll() override;
  // The share of the text rendered so far.
  double Progress() const override;
  uint64_t DurationMs() const override;
  // Word and sentence events in the order rendered, offsets in the stream's
  // 44,100 Hz 16-bit stereo format, positions in the text given to Start
  // (a word the dictionary replaced is one event over the word itself).
  const std::vector<speech::SPEVENT>& Events() const { return events_; }
  // One cue per whole sentence, timed by the first word heard in it.
  std::vector<SubtitleCue> SentenceCues() const override;

 private:
  void Begin(std::u16string text) override;
  void Complete() override;
  bool Take(speech::SPEVENT event);

  std::u16string text_;
  std::vector<speech::SPEVENT> events_;
  uint64_t endOffset_ = 0;  // byte offset of the end of the stream
  uint32_t progress_ = 0;   // text units done
  uint32_t streamNumber_ = 0;
};

// A new voice with the model's voice, rate, volume and sentence finder that
// queues every text-to-speech event, for rendering beside a voice that
// reads aloud.
speech::HRESULT CreateVoiceLike(const speech::SpVoice& model, std::unique_ptr<speech::SpVoice>* voice);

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
