#include "runtime_test_wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

namespace tovrin::test {

using namespace speech;

HRESULT RenderToFile(SpVoice& voice, std::u16string_view text, const std::string& path, uint32_t flags) {
  std::shared_ptr<ISpStream> stream;
  HRESULT hr = CreateFileStream(&stream);
  if (Failed(hr)) return hr;
  const WAVEFORMATEX format = CdQualityStereoFormat();
  hr = stream->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS);
  if (Failed(hr)) return hr;
  std::shared_ptr<ISpStreamFormat> previous;
  voice.GetOutputStream(&previous);
  hr = voice.SetOutput(stream, true);
  if (Succeeded(hr)) hr = voice.Speak(text, flags, nullptr);
  voice.WaitUntilDone(INFINITE);
  voice.SetOutput(previous, false);
  stream->Close();
  return hr;
}

}  // namespace tovrin::test
