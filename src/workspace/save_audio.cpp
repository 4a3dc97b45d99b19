// "保存成音频文件": the text box rendered into an audio file the user names,
// on a voice of its own, while a progress dialog keeps the window alive.
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextEdit>
#include <QTimer>

#include "controls/xp_button.h"
#include "speech/audio_file_render.h"
#include "tovrin/user_files.h"
#include "workspace/machine_read_dlg.h"
#include "workspace/save_audio_dialog.h"
#include "workspace/spoken_text.h"

namespace tovrin {
namespace {

constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 30;

// The reading buttons rest while a file is rendered, and come back as they were.
class ReadingButtonsRest {
 public:
  explicit ReadingButtonsRest(std::initializer_list<QWidget*> buttons) {
    for (QWidget* b : buttons) {
      saved_.push_back({b, b->isEnabled()});
      b->setEnabled(false);
    }
  }
  ~ReadingButtonsRest() {
    for (const auto& [button, enabled] : saved_) button->setEnabled(enabled);
  }

 private:
  std::vector<std::pair<QWidget*, bool>> saved_;
};

}  // namespace

void CMachineReadDlg::ShowSaveAudioMessage(const QString& text) {
  QMessageBox::information(this, QStringLiteral("提示"), text);
}

void CMachineReadDlg::OnSaveAsAudio() {
  if (textBox->toPlainText().isEmpty()) {
    ShowSaveAudioMessage(QStringLiteral("空文章不能保存成音频文件"));
    return;
  }
  if (readState != Stopped) {
    ShowSaveAudioMessage(QStringLiteral("请先停止播放"));
    return;
  }
  CSaveAudioDlg dialog;
  const std::optional<SaveAudioChoice> choice = dialog.Choose();
  if (!choice) return;
  if (chooseVoice) chooseVoice();
  const std::u16string text = EngineText(textBox->document()->toRawText().toStdU16String());
  SaveAudio(text, *choice);
}

void CMachineReadDlg::SaveAudio(const std::u16string& text, const SaveAudioChoice& choice) {
  const QString message = RenderAudioFile(text, choice);
  if (!message.isEmpty()) ShowSaveAudioMessage(message);
}

// The render and its subtitles; what to tell the user (nothing after a cancel).
QString CMachineReadDlg::RenderAudioFile(const std::u16string& text, const SaveAudioChoice& choice) {
  const QString failed = QStringLiteral("保存音频文件失败：");
  const std::vector<std::string> files = {choice.path, PathWithExtension(choice.path, "srt"),
                                          PathWithExtension(choice.path, "lrc")};
  if (const auto same = choice.subtitles ? speech::FindSameFile(files, files.size()) : std::nullopt)
    return failed + QStringLiteral("音频文件和字幕文件不能是同一个文件（") +
           QString::fromStdString(files[same->second]) + QStringLiteral("）");
  std::unique_ptr<speech::SpVoice> voice;
  const speech::HRESULT hr = speech.voice ? CreateVoiceLike(*speech.voice, &voice) : speech::E_FAIL;
  if (speech::Failed(hr)) return failed + QString::fromStdString(speech::ResultMessage(hr));
  CAudioFileRender render(*voice);
  if (!render.Start(text, choice.path, choice.type)) return failed + QString::fromStdString(render.error());
  {
    ReadingButtonsRest rest{startButton, pauseButton, stopButton, settingsButton, saveAudioButton};
    RunSaveProgress(render);
  }
  if (!render.Finish()) return render.cancelled() ? QString() : failed + QString::fromStdString(render.error());
  QString message = QStringLiteral("已保存：") + QString::fromStdString(choice.path) + QStringLiteral("（时长 ") +
                    QString::fromStdString(DurationText(render.DurationMs())) + QStringLiteral("）");
  std::string error;
  if (choice.subtitles &&
      !WriteSubtitleFiles(render.SentenceCues(), PathWithExtension(choice.path, "srt"),
                          PathWithExtension(choice.path, "lrc"), &error))
    message += QStringLiteral("\n保存字幕失败：") + QString::fromStdString(error);
  return message;
}

// Shows the share of the text rendered until the render ends or the user
// cancels it; the window's event loop runs meanwhile.
void CMachineReadDlg::RunSaveProgress(CAudioFileRender& render) {
  QProgressDialog progress(QStringLiteral("正在保存音频文件…"), QStringLiteral("取消"), 0, kProgressSteps, this);
  progress.setObjectName(QStringLiteral("SaveAudioProgress"));
  progress.setWindowTitle(QStringLiteral("提示"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(0);
  QTimer poll;
  connect(&poll, &QTimer::timeout, &progress, [&] {
    const bool running = render.Poll();
    progress.setValue(int(render.Progress() * kProgressSteps));
    if (!running) progress.accept();
  });
  poll.start(kPollMs);
  if (progress.exec() != QDialog::Accepted) render.Cancel();
}

}  // namespace tovrin
