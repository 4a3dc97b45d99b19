#pragma once
// The process-wide Flite engine with its built-in English voices. Every
// Flite call runs on one engine thread; a caller whose synthesis is stopped
// returns at once while the thread finishes the utterance and drops it.
// Private to the runtime.

#include <string>
#include <vector>

#include "speech/runtime/flite_text.h"
#include "speech/runtime/speech_engine.h"

namespace tovrin::speech::detail {

struct FliteVoice {
  std::string name;  // "rms", "slt", "awb", "kal16", "kal"
  int sampleRate = 16000;
  int gender = 0;    // 0 none, 1 male, 2 female
};

class FliteEngine : public SpeechEngine {
 public:
  // The engine, started on first use; null when the program was built
  // without Flite or TOVRIN_WITHOUT_FLITE is set (and not "0").
  static FliteEngine* Get();

  const std::vector<FliteVoice>& Voices() const { return voices_; }

  int SampleRate(const std::string& voiceName) const override;
  EngineText PrepareText(std::u16string_view piece, bool isMarkup) const override {
    return PrepareFliteText(piece, isMarkup);
  }
  size_t PieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool first) const override {
    return FlitePieceEnd(text, start, isMarkup, first);
  }
  int Synthesize(const SynthRequest& request, EngineSink& sink) override;
  std::string FailureText(int error, const std::string& what) const override;

  struct Job;
  struct Thread;

 private:
  FliteEngine() = default;
  void Start();

  std::vector<FliteVoice> voices_;
  Thread* thread_ = nullptr;
};

}  // namespace tovrin::speech::detail
