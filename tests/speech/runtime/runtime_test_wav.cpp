#include "runtime_test_wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

namespace tovrin::test {

using namespace speech;

WavContent ReadWav(const std::string& path) {
  WavContent wav;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return wav;
  wav.rate = info.samplerate;
  wav.channels = info.channels;
  wav.format = info.format;
  wav.samples.resize(size_t(info.frames) * size_t(info.channels));
  sf_readf_short(f, wav.samples.data(), info.frames);
  sf_close(f);
  return wav;
}

int PeakIn(const WavContent& wav, size_t from, size_t to) {
  int peak = 0;
  to = std::min(to, wav.Frames());
  for (size_t i = from * size_t(wav.channels); i < to * size_t(wav.channels); ++i)
    peak = std::max(peak, std::abs(int(wav.samples[i])));
  return peak;
}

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
