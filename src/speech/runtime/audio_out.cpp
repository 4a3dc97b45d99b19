// PulseAudioOut: only 44,100 Hz 16-bit stereo PCM is played.
#include "speech/runtime/audio_out.h"

#include "speech/runtime/result_codes.h"
#include "speech/runtime/audio_file_format.h"

namespace tovrin::speech::detail {

// Reports one fixed PCM format and accepts no other. SetFormat stores nothing: it only checks the
// request, so success changes no state and a later GetFormat gives the same answer.
HRESULT PulseAudioOut::GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const {
  if (!formatId || !format) return E_POINTER;
  *formatId = SPDFID_WaveFormatEx;
  *format = CdQualityStereoFormat();
  return S_OK;
}

HRESULT PulseAudioOut::SetFormat(SpFormatId formatId, const WAVEFORMATEX& format) {
  if (formatId != SPDFID_WaveFormatEx || !IsCdQualityStereo(format))
    return Fail(SPERR_UNSUPPORTED_FORMAT, "the sound output plays 44,100 Hz 16-bit stereo PCM only");
  return S_OK;
}

}  // namespace tovrin::speech::detail
