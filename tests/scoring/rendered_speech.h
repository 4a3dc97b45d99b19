#pragma once
// Sentences spoken by a real voice into audio files, for scoring tests:
// the runtime renders them (44,100 Hz stereo WAV) through a file stream,
// and libsndfile copies them into other types.

#include <string>
#include <string_view>

#include "wav_reader.h"

namespace tovrin::test {

inline constexpr std::u16string_view kRmsVoice = u"Flite English (America) rms";
inline constexpr std::u16string_view kSltVoice = u"Flite English (America) slt";

// False with a reason when the voice is missing or the rendering failed.
bool RenderSentence(std::u16string_view voice, std::u16string_view text, const std::string& path,
                    std::string* error);
// The audio in another libsndfile format (e.g. SF_FORMAT_FLAC | SF_FORMAT_PCM_16).
bool CopyAs(const WavContent& audio, int format, const std::string& path);
// `seconds` of digital silence at 44,100 Hz stereo.
bool WriteSilence(double seconds, const std::string& path);

}  // namespace tovrin::test
