/*
 * Sends the voice's output to a WAV file for one Speak call, waiting for the speech to end before
 * closing, even when the call is asynchronous.
 */
#include "runtime_test_wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

#include "tovrin/voice_stream.h"

namespace tovrin::test {

using namespace speech;

HRESULT RenderToFile(SpVoice& voice, std::u16string_view text, const std::string& path, uint32_t flags) {
  ScopedFileOutput output(voice, path, AudioFileType::Wav);
  if (!output) return output.result();
  const HRESULT hr = voice.Speak(text, flags, nullptr);
  voice.WaitUntilDone(INFINITE);
  output.Close();
  return hr;
}

}  // namespace tovrin::test
