#pragma once
// CText2Speech: the program's one speech engine over the runtime's voice.
// Callers speak, pause, resume and stop directly on `voice`.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "speech/runtime/speech_runtime.h"

namespace tovrin {

class CText2Speech {
 public:
  using HRESULT = speech::HRESULT;

  CText2Speech();
  virtual ~CText2Speech();
  CText2Speech(const CText2Speech&) = delete;
  CText2Speech& operator=(const CText2Speech&) = delete;

  // notify stands in for the main window: it is called on a runtime thread
  // whenever events wait. An empty function means "not a window": the voice
  // works but nothing is announced. 1 on success, 0 on failure (lastError).
  int Initialize(std::function<void()> notify);
  int GetVoiceCount();
  HRESULT GetVoiceDescription(int index, std::u16string* description);
  HRESULT SetVoiceByName(std::u16string_view name);
  // Renders text (UTF-8) into a new WAV file of 44,100 Hz 16-bit stereo PCM.
  // False when the file cannot be created or written (message in lastError).
  bool SpeakToWaveFile(const std::string& text, const std::string& path);

  std::unique_ptr<speech::SpVoice> voice;
  std::shared_ptr<speech::ISpStreamFormat> outputStream;
  std::shared_ptr<speech::ISpStream> waveStream;
  std::shared_ptr<speech::ISpAudio> audioOut;
  std::string lastError;
};

}  // namespace tovrin
