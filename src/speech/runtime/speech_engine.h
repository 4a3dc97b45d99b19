#pragma once
// What the voice needs of a synthesis engine (eSpeak NG, Flite): text in the
// engine's own form, synthesis into a sink, the sample rate of a voice.
// Private to the runtime.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tovrin/speech_runtime.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {

// What synthesis reports, on the engine's thread, in order.
class EngineSink {
 public:
  enum class Mark { Word, Sentence };
  virtual ~EngineSink() = default;
  // A mark at a 1-based position in the engine text (eSpeak: code points,
  // Flite: bytes); sample counts from the start of the synthesis call.
  virtual void OnMark(Mark mark, int textPosition, int length, uint64_t sample) = 0;
  // Mono samples at the voice's sample rate; false stops synthesis at once.
  virtual bool OnAudio(const int16_t* samples, size_t count) = 0;
  // Polled between chunks; true stops synthesis at once.
  virtual bool StopRequested() const = 0;
};

struct SynthRequest {
  std::string text;       // the engine text of one piece (EngineText::utf8)
  bool ssml = false;
  bool phonemes = false;  // eSpeak NG: [[ ]] holds phoneme mnemonics
  std::string voiceName;  // the engine's voice name; empty: its default voice
  long rate = 0;          // -10 ... 10
  bool firstPiece = false;  // the first piece of a Speak call: no lead-in silence wanted
  bool continuesSentence = false;  // the piece starts inside a sentence
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  virtual int SampleRate(const std::string& voiceName) const = 0;
  // The engine's text for a piece of the caller's text, with the mapping of
  // engine positions back to the piece.
  virtual EngineText PrepareText(std::u16string_view piece, bool isMarkup) const = 0;
  // Where the piece of text that starts at start ends. first: the first
  // piece of a Speak call to the sound output, which should be short.
  virtual size_t PieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool first) const = 0;
  // Returns when synthesis has ended, completed or stopped by the sink
  // (a stop is seen within a few milliseconds). 0, or the engine's error code.
  virtual int Synthesize(const SynthRequest& request, EngineSink& sink) = 0;
  // The reason of an error Synthesize returned (SPERR_ENGINE_FAILED), in
  // words; `what` says what was being done.
  virtual std::string FailureText(int error, const std::string& what) const = 0;
};

}  // namespace tovrin::speech::detail
