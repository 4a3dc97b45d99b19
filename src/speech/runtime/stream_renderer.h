#pragma once
// Renders one Speak call: takes an engine's mono audio and marks, resamples
// it once, straight to the target's rate, applies the volume, gives each of
// the target's channels the voice and hands the frames to the target; turns
// the marks into exact word and sentence events placed on the output's
// 44,100 Hz timeline, whatever the target's rate. Runs on the engine
// thread. Private.
//
// The text goes to the engine in pieces cut where the engine wants them (at
// sentence ends), so the first sound never waits for the whole text to be
// prepared. Each piece may go to another engine, at another sample rate: the
// voice can change between two pieces without a sample lost or doubled.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "speech/runtime/output_format.h"
#include "speech/runtime/resampler.h"
#include "speech/runtime/sentence_text.h"
#include "speech/runtime/speech_engine.h"
#include "speech/runtime/word_events.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

// Where rendered frames go (the sound output or a file).
class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // The rate and channels of the frames WriteFrames takes.
  virtual uint32_t Rate() const { return kOutputRate; }
  virtual uint16_t Channels() const { return kOutputChannels; }
  // Interleaved. False stops rendering (aborted or failed).
  virtual bool WriteFrames(const int16_t* interleaved, size_t frames) = 0;
};

// An event and the frame of the stream at which its audio begins.
struct TimedEvent {
  SPEVENT event;
  uint64_t frame = 0;
};

class StreamRenderer : public EngineSink {
 public:
  using EventOut = std::function<void(const TimedEvent&)>;

  // startAtOnce: the output is heard as it is rendered, so the first piece
  // should be a short one.
  StreamRenderer(std::u16string_view text, bool isMarkup, long rate, uint32_t streamNumber,
                 uint16_t volume, bool startAtOnce, FrameTarget& target, const std::atomic<bool>& stop,
                 EventOut out);

  // Where the text's whole sentences begin, ascending: a piece then ends only
  // at one of them, or where the engine cuts a sentence for length. Before
  // the first piece; none: wherever the engine's rule ends a sentence.
  void UseSentenceStarts(std::vector<uint32_t> starts) { sentenceStarts_ = std::move(starts); }
  // Text in [[ ]] is phoneme mnemonics for eSpeak NG (SPF_PHONEMES).
  void ReadPhonemes(bool on) { phonemes_ = on; }
  // Prepares the next piece for the engine and its voice; false when the text is done.
  bool NextPiece(const SpeechEngine& engine, const std::string& voiceName);
  // The current piece of the text.
  TextSpan Piece() const { return {uint32_t(pieceStart_), uint32_t(pieceEnd_ - pieceStart_)}; }
  // What the engine is asked to synthesise for the current piece.
  SynthRequest PieceRequest() const;
  // After the piece's synthesis: the words the engine gave no event.
  void EndPiece();
  // After the last piece: the rest of the resampler's output. False when the
  // target refused frames or rendering was stopped.
  bool Finish();
  // The length rendered so far, in frames of the 44,100 Hz timeline.
  uint64_t FramesRendered() const { return framesOut_ * kOutputRate / targetRate_; }

  void OnMark(Mark mark, int textPosition, int length, uint64_t sample) override;
  bool OnAudio(const int16_t* samples, size_t count) override;
  bool StopRequested() const override { return stop_ || failed_; }

 private:
  uint64_t FrameOf(uint64_t engineSample) const;
  void UseSampleRate(int rate);
  bool Emit(const std::vector<int16_t>& mono);  // resampled mono, at the target's rate
  void SendWords();
  void SendSentence(uint32_t pos, uint64_t sample);
  // The engine's piece end from start, moved on past the engine's sentence
  // ends that lie inside a whole sentence.
  size_t WholePieceEnd(const SpeechEngine& engine, size_t start, bool first) const;

  struct PendingSentence {
    uint32_t pos;
    uint64_t sample;
  };

  std::u16string_view text_;
  bool markup_;
  bool phonemes_ = false;
  long rate_;
  bool startAtOnce_;
  std::string voiceName_;
  size_t pieceStart_ = 0;
  size_t pieceEnd_ = 0;
  std::vector<uint32_t> sentenceStarts_;
  uint64_t pieceSample_ = 0;  // engine samples before the current piece
  EngineText engineText_;
  std::unique_ptr<WordEventRepair> repair_;
  std::unique_ptr<Resampler> resampler_;
  int engineRate_ = 0;
  uint64_t rateSampleBase_ = 0;  // engine samples before the current sample rate began
  uint64_t rateFrameBase_ = 0;   // timeline frames before it
  uint32_t stream_;
  uint16_t volume_;
  FrameTarget& target_;
  const uint32_t targetRate_;
  const uint16_t targetChannels_;
  const std::atomic<bool>& stop_;
  EventOut out_;
  std::vector<RepairedWord> words_;
  std::vector<PendingSentence> pendingSentences_;
  uint64_t lastFrame_ = 0;  // events never go back in time
  std::vector<int16_t> mono_;
  std::vector<int16_t> frames_;  // the target's interleaved frames
  uint64_t samplesIn_ = 0;
  uint64_t framesOut_ = 0;       // at the target's rate
  std::atomic<bool> failed_{false};  // read by the engine thread
};

}  // namespace tovrin::speech::detail
