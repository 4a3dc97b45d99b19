#pragma once
// CAudioFileRender: a text read once into an audio file, keeping of the
// voice's events only what its owner asks for: the words heard, for
// subtitles (one cue per whole sentence, timed by the first word heard in
// it) and lyrics, and the words with their ranges. The voice must queue word
// and sentence events (SPFEI_ALL_TTS_EVENTS). Memory stays flat with the
// length of the text: the render and the voice share one copy of it, and a
// mark kept is 16 bytes. Beside it, the helpers both renders share: a voice
// of their own, the duration text, the subtitle files.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "speech/audio_render.h"
#include "speech/subtitles.h"
#include "tovrin/speech_runtime.h"

namespace tovrin {

// A word as rendered: its UTF-16 range in the text and the byte offset of
// its audio in the stream's 44,100 Hz 16-bit stereo format.
struct RenderedWord {
  uint32_t pos = 0;
  uint32_t len = 0;
  uint64_t offset = 0;
  bool operator==(const RenderedWord&) const = default;
};

class CAudioFileRender : public CAudioRender {
 public:
  // What the render keeps of its events, besides its progress and length.
  enum Keep : unsigned { kKeepNothing = 0, kKeepSentences = 1, kKeepWords = 2 };

  explicit CAudioFileRender(speech::SpVoice& voice, unsigned keep = kKeepSentences)
      : CAudioRender(voice), keep_(keep) {}
  ~CAudioFileRender() override { Abandon(); }

  bool Poll() override;
  // The share of the text rendered so far.
  double Progress() const override;
  uint64_t DurationMs() const override;
  // The text being rendered (empty before Start).
  std::u16string_view text() const { return text_ ? std::u16string_view(*text_) : std::u16string_view(); }
  // The words in the order rendered (kKeepWords), positions in the text given
  // to Start (a word the dictionary replaced is one word over the word itself).
  const std::vector<RenderedWord>& Words() const { return words_; }
  // One cue per whole sentence, timed by the first word heard in it
  // (kKeepSentences; none without it).
  std::vector<SubtitleCue> SentenceCues() const override;

 private:
  void Begin(std::u16string text) override;
  void Complete() override;
  bool Take(speech::SPEVENT event);

  const unsigned keep_;
  std::shared_ptr<const std::u16string> text_;  // shared with the voice while it speaks
  std::vector<WordHeard> heard_;  // kKeepSentences
  std::vector<RenderedWord> words_;
  uint64_t lastOffset_ = 0;  // byte offset of the latest word or sentence
  uint64_t endOffset_ = 0;   // byte offset of the end of the stream
  uint32_t progress_ = 0;    // text units done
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
