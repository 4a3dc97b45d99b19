#pragma once
// CPracticeRender: repeat-and-shadow practice rendered into one audio file,
// for listening on the go. Every sentence is read `repeat` times, each
// reading followed by a silence of `gapPercent` percent of its own length,
// as the window's practice runs; each reading at its own rate when the
// settings give rates. One subtitle cue per reading, so a player
// shows the sentence each time it is heard and nothing during the silences.
//
// Each reading is a stream of its own; the silence after it is written into
// the file once the reading's end has come, before the next one is spoken.
// The voice must queue the end-of-stream event.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "speech/audio_render.h"
#include "text/practice_schedule.h"
#include "text/sentence_steps.h"
#include "tovrin/voice_stream.h"

namespace tovrin {

class CPracticeRender : public CAudioRender {
 public:
  CPracticeRender(speech::SpVoice& voice, PracticeSettings settings)
      : CAudioRender(voice), settings_(settings) {}
  ~CPracticeRender() override {
    Abandon();
    RestoreRate();
  }

  bool Poll() override;
  // The share of the schedule's steps done.
  double Progress() const override;
  uint64_t DurationMs() const override { return speech::StreamOffsetMs(bytes_); }
  std::vector<SubtitleCue> SentenceCues() const override { return cues_; }

 private:
  void Begin(std::u16string text) override;
  void Complete() override;
  bool Take(const speech::SPEVENT& event);
  // Writes the silences that come next, then speaks the next reading; the
  // render is over when no step is left or a step failed.
  void RunSteps();
  speech::HRESULT WriteSilence(uint64_t bytes);
  void SetReadingRate(int reading);
  // The voice's rate as it was before a render with rates of its own.
  void RestoreRate();

  const PracticeSettings settings_;
  std::u16string text_;
  SentenceList sentences_{std::u16string_view()};
  std::vector<PracticeStep> steps_;
  size_t next_ = 0;            // the step to run after the reading now spoken
  uint32_t streamNumber_ = 0;  // of the reading now spoken; 0 when none is
  uint64_t bytes_ = 0;         // of the file so far
  uint64_t readingBytes_ = 0;  // of the latest reading
  std::vector<SubtitleCue> cues_;
  std::optional<long> voiceRate_;
};

}  // namespace tovrin
