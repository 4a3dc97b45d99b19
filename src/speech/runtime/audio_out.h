#pragma once
// The sound output object (the PulseAudio default sink) as the voice's
// output. It carries only the format; the voice opens the playback stream.

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

class PulseAudioOut : public ISpAudio {
 public:
  HRESULT GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const override;
  HRESULT SetFormat(SpFormatId formatId, const WAVEFORMATEX& format) override;
};

}  // namespace tovrin::speech::detail
