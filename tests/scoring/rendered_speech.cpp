/*
 * Turns text into audio files with the speech runtime and writes samples in other formats with
 * libsndfile. Rendering is a chain of create, select voice and render that stops at the first
 * failure with its reason in `error`; the copying functions only report true or false.
 */
#include "rendered_speech.h"

#include <sndfile.h>

#include <memory>

#include "../speech/runtime/runtime_test_wav.h"
#include "core/text_codec.h"
#include "voice_by_name.h"

namespace tovrin::test {

bool RenderSentence(std::u16string_view voice, std::u16string_view text, const std::string& path,
                    std::string* error) {
  std::unique_ptr<speech::SpVoice> speaker;
  // The comma operator stores the reason first and then returns false.
  if (speech::Failed(speech::SpVoice::Create(&speaker))) return *error = "no voice object", false;
  if (!SelectVoiceNamed(*speaker, voice)) return *error = Utf16ToUtf8(voice) + " is not installed", false;
  if (speech::Failed(RenderToFile(*speaker, text, path))) return *error = "cannot render " + path, false;
  return true;
}

bool CopyAs(const WavContent& audio, int format, const std::string& path) {
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = audio.channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const bool written =
      sf_writef_short(file, audio.samples.data(), sf_count_t(audio.Frames())) == sf_count_t(audio.Frames());
  // The close comes first in the condition, so the file is closed even after a short write.
  return sf_close(file) == 0 && written;
}

bool WriteSilence(double seconds, const std::string& path) {
  WavContent silence;
  silence.rate = 44100;
  silence.channels = 2;
  // Two samples a frame, left and right: 3 seconds take 132,300 * 2 = 264,600 zeros.
  silence.samples.assign(size_t(seconds * 44100) * 2, 0);
  return CopyAs(silence, SF_FORMAT_WAV | SF_FORMAT_PCM_16, path);
}

}  // namespace tovrin::test
