#pragma once
// What the user is told when reading cannot start: a Chinese reason for the
// common failures, the engine's own English text kept as the detail. Pure
// logic: no widgets.

#include <string>

#include "tovrin/speech_runtime.h"

namespace tovrin {

struct ReadFailure {
  std::string reason;  // UTF-8, the first lines of the message
  std::string detail;  // the engine's own text, in English; may be empty
  // reason, then the detail on a line of its own
  std::string Text() const;
};

// No voice at all: the engine could not start (engineError: its lastError).
ReadFailure NoVoiceFailure(const std::string& engineError);
// Speak refused the text with hr; the detail is the voice's own reason
// (null voice: the reason of a failure that belongs to no voice).
ReadFailure SpeakFailure(speech::HRESULT hr, const speech::SpVoice* voice);
// The voice stopped while reading: the sound output was lost with hr.
ReadFailure SoundLostFailure(speech::HRESULT hr, const speech::SpVoice* voice);

}  // namespace tovrin
