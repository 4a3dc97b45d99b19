// Result codes and their texts; the reasons of the common failures.
#include "speech/runtime/result_codes.h"

#include "speech/runtime/output_format.h"

namespace tovrin::speech {
namespace {

// Null for a code without a text of its own, which makes MessageWithDetail show the number
// instead.
const char* BaseText(HRESULT hr) {
  switch (hr) {
    case S_OK: return "Success";
    case S_FALSE: return "Success (nothing more to do)";
    case E_FAIL: return "Unspecified failure";
    case E_POINTER: return "A required pointer was null";
    case E_INVALIDARG: return "An argument is not valid";
    case SPERR_UNINITIALIZED: return "The object is not initialised";
    case SPERR_UNSUPPORTED_FORMAT: return "The audio format is not supported";
    case SPERR_INVALID_FLAGS: return "The flags are not valid";
    case SPERR_NO_AUDIO_OUTPUT: return "No sound output is available";
    case SPERR_ENGINE_FAILED: return "The speech engine failed";
    case SPERR_FILE_CREATE_FAILED: return "The file could not be created";
    case SPERR_PATH_TOO_LONG: return "The path is too long";
    case SPERR_FILE_WRITE_FAILED: return "The file could not be written";
    case SPERR_NOT_FOUND: return "Not found";
    default: return nullptr;
  }
}

}  // namespace

// Looks only at the failures kept for the whole process; those of one voice come from
// SpVoice::ResultMessage.
std::string ResultMessage(HRESULT hr) { return detail::ProcessFailures().Message(hr); }

void SpClearEvent(SPEVENT* event) {
  if (event) *event = SPEVENT{};
}

// The struct starts uninitialised, so every field has to be set here. At 44,100 Hz 16-bit stereo a
// frame is 4 bytes, which gives 176,400 bytes a second.
WAVEFORMATEX CdQualityStereoFormat() {
  WAVEFORMATEX f;
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = detail::kOutputChannels;
  f.nSamplesPerSec = detail::kOutputRate;
  f.wBitsPerSample = detail::kOutputBits;
  f.nBlockAlign = detail::kFrameBytes;
  f.nAvgBytesPerSec = detail::kOutputRate * detail::kFrameBytes;
  f.cbSize = 0;
  return f;
}

namespace detail {

std::string MessageWithDetail(HRESULT hr, const std::string& detail) {
  const char* base = BaseText(hr);
  // The cast shows a negative code as its unsigned value: -1 becomes "Result code 4294967295".
  std::string text = base ? base : "Result code " + std::to_string(uint32_t(hr));
  if (!detail.empty()) text += ": " + detail;
  return text;
}

// Hands hr back, so that a caller can note the reason and return the code in one statement, as
// SpVoice::Create does.
HRESULT Fail(HRESULT hr, const std::string& detail) { return ProcessFailures().Fail(hr, detail); }

// A code without a word here reads "error", and the number after it still tells such codes apart:
// code 7 ends in "(error, code 7)".
std::string EngineFailureText(int espeakError, const std::string& what) {
  // espeak_ERROR: -1 internal error, 1 buffer full, 2 not found.
  const char* reason = espeakError == -1 ? "internal error"
                       : espeakError == 1 ? "buffer full"
                       : espeakError == 2 ? "not found"
                                          : "error";
  return "eSpeak NG: " + what + " (" + reason + ", code " + std::to_string(espeakError) + ")";
}

// Takes no error number, unlike the eSpeak text, so what is the only part that varies.
std::string FliteFailureText(const std::string& what) { return "Flite: " + what + " (synthesis failed)"; }

// The reason is stored in the object passed as to, not in the process-wide store, so its own
// message lookup finds it. An empty reason is replaced, so the message always has a detail.
HRESULT NoAudioOutput(FailureDetails& to, const std::string& reason) {
  return to.Fail(SPERR_NO_AUDIO_OUTPUT, reason.empty() ? "no PulseAudio server answers" : reason);
}

// The path is quoted so that spaces at its ends stay visible in the message.
HRESULT FileCreateFailure(FailureDetails& to, const std::string& path, const std::string& reason) {
  return to.Fail(SPERR_FILE_CREATE_FAILED, "\"" + path + "\": " + reason);
}

}  // namespace detail
}  // namespace tovrin::speech
