// The drain of the voice's event queue, on the UI thread.
#include "app/tovrin_dlg.h"
#include "tovrin/voice_stream.h"
#include "workspace/machine_read_dlg.h"

namespace tovrin {

void CTovrinDlg::customEvent(QEvent* event) {
  if (event->type() == WM_SPEECH_EVENT) {
    OnSpeechEvent();
    return;
  }
  QWidget::customEvent(event);
}

// Events are dropped while nothing is read or the workspace is hidden; the
// end of a stream goes on with the reading or stops it (and says so when the
// sound output was lost), a word boundary colours the spoken text at the
// word the voice reports now.
void CTovrinDlg::OnSpeechEvent() {
  speech::SpVoice* voice = speech.voice.get();
  if (!voice) return;
  speech::DrainEvents(*voice, [&](const speech::SPEVENT& event) {
    if (readDlg && readDlg->isVisible() && !readDlg->readState.stopped()) HandOver(*voice, event);
    return true;
  });
}

void CTovrinDlg::HandOver(speech::SpVoice& voice, const speech::SPEVENT& event) {
  speech::SPVOICESTATUS status;
  if (event.eEventId == speech::SPEI_END_INPUT_STREAM) {
    voice.GetStatus(&status, nullptr);
    // A stream cut short because the sound server died or froze.
    if (speech::Failed(status.hrLastResult))
      readDlg->OnSoundOutputLost(status.hrLastResult);
    else
      readDlg->OnStreamEnd(event.ulStreamNum, event.ullAudioStreamOffset);
  } else if (event.eEventId == speech::SPEI_WORD_BOUNDARY) {
    voice.GetStatus(&status, nullptr);
    const int start = static_cast<int>(status.ulInputWordPos);
    readDlg->OnWordBoundary(event.ulStreamNum, start, start + static_cast<int>(status.ulInputWordLen));
  }
}

}  // namespace tovrin
