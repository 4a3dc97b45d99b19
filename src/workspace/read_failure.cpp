/*
 * Turns each kind of reading failure into a ReadFailure: a fixed Chinese reason chosen by the
 * failure, with the engine's English text as its detail. Text() later joins the two for display.
 */
#include "workspace/read_failure.h"

namespace tovrin {

std::string ReadFailure::Text() const {
  // With no detail, its heading is left out too.
  if (detail.empty()) return reason;
  return reason + "\n\n详细信息：" + detail;
}

ReadFailure NoVoiceFailure(const std::string& engineError) {
  // The runtime keeps why eSpeak NG would not start under E_FAIL.
  const std::string engine = speech::ResultMessage(speech::E_FAIL);
  // Both texts are kept when there are two: "a" and "b" give "a (b)".
  const std::string detail = engineError.empty() ? engine : engineError + " (" + engine + ")";
  return {"无法朗读：找不到可用的语音。\n语音引擎 eSpeak NG 没能启动，请确认已安装 espeak-ng 及其语音数据。",
          detail};
}

namespace {

// The voice's wording wins when there is a voice; a null voice falls back to the runtime's text
// for hr.
std::string Detail(speech::HRESULT hr, const speech::SpVoice* voice) {
  return voice ? voice->ResultMessage(hr) : speech::ResultMessage(hr);
}

}  // namespace

ReadFailure SpeakFailure(speech::HRESULT hr, const speech::SpVoice* voice) {
  const std::string detail = Detail(hr, voice);
  switch (hr) {
    case speech::SPERR_NO_AUDIO_OUTPUT:
      return {"无法朗读：没有可用的声音输出。\n请确认声音服务（PulseAudio 或 PipeWire）正在运行，"
              "然后再点击“开始朗读”。",
              detail};
    case speech::SPERR_ENGINE_FAILED:
      return {"无法朗读：语音引擎出错，没能读出这段文字。", detail};
    default:
      return {"无法朗读：语音引擎拒绝了这段文字。", detail};
  }
}

ReadFailure SoundLostFailure(speech::HRESULT hr, const speech::SpVoice* voice) {
  return {"声音输出已断开，朗读已停止：声音服务器已退出或不再响应。\n"
          "请确认声音服务（PulseAudio 或 PipeWire）正常运行，然后再点击“开始朗读”。",
          Detail(hr, voice)};
}

}  // namespace tovrin
