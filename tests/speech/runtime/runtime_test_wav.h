#pragma once
// Renders text into a WAV file through the voice (read it back with ReadWav).

#include <cstdint>
#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"
#include "wav_reader.h"

namespace tovrin::test {

// Renders text through the voice into a new WAV file at path, as the
// program's save does; the result of the Speak call.
speech::HRESULT RenderToFile(speech::SpVoice& voice, std::u16string_view text, const std::string& path,
                             uint32_t flags = speech::SPF_ASYNC | speech::SPF_IS_NOT_XML);

}  // namespace tovrin::test
