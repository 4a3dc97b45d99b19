#pragma once
// CText2Speech: the program's one speech engine over the runtime's voice.
// Callers speak, pause, resume and stop directly on `voice`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/lexicon.h"
#include "tovrin/speech_runtime.h"

namespace tovrin {

class CText2Speech {
 public:
  using HRESULT = speech::HRESULT;

  // Longest WAV path SpeakToWaveFile accepts, in bytes (PATH_MAX less its NUL).
  static constexpr size_t kMaxWavePathBytes = 4095;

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
  // Renders text (UTF-8) into a new WAV file of 44,100 Hz 16-bit stereo PCM,
  // from any state of the voice (a paused voice is resumed). The file appears
  // complete or not at all. False when the file cannot be created or written
  // (message in lastError).
  bool SpeakToWaveFile(const std::string& text, const std::string& path);

  std::unique_ptr<speech::SpVoice> voice;
  std::shared_ptr<speech::ISpStreamFormat> outputStream;
  std::shared_ptr<speech::ISpStream> waveStream;
  std::shared_ptr<speech::ISpAudio> audioOut;
  std::string lastError;
  // The pronunciation dictionary every reading and render of this engine
  // goes through (lexicon_speech.h); null: none. Replaced whole when the
  // rules change, so a reading under way keeps the rules it started with.
  std::shared_ptr<const Lexicon> lexicon;

 private:
  HRESULT EnumerateVoices(std::unique_ptr<speech::IEnumSpObjectTokens>* tokens);
  HRESULT EnumerateVoicesCounted(std::unique_ptr<speech::IEnumSpObjectTokens>* tokens, uint32_t* count);
  HRESULT SelectMatchingVoice(speech::IEnumSpObjectTokens& tokens, uint32_t count,
                              std::u16string_view name);
  void OpenDefaultAudioOut();
};

// The display name of a voice token in the given language: the token's value
// named by the language number in lower-case hexadecimal, else its default
// value (which the runtime fills with the display name).
speech::HRESULT ReadTokenDescription(const speech::SpObjectToken& token, uint16_t languageId,
                                     std::u16string* description);

// The display name of the voice that speaks now, without the blanks some
// engines' names carry; empty when there is none.
std::string CurrentVoiceName(const CText2Speech& speech);

// The language number of the user's interface language (LC_MESSAGES, LANG),
// e.g. 0x804 for zh_CN, 0x409 for en_US; 0 when it is not one we know.
uint16_t UserDefaultUILanguage();
uint16_t LanguageIdForLocale(std::string_view locale);

}  // namespace tovrin
