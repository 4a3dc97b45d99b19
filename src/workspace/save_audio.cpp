// CSaveAudio: the checks, the dialog, the render with its progress, the result.
#include "workspace/save_audio.h"

#include <QTextEdit>

#include <filesystem>

#include "controls/notice_box.h"
#include "controls/polled_progress.h"
#include "settings/practice_settings.h"
#include "settings/settings_store.h"
#include "speech/audio_file_render.h"
#include "speech/practice_render.h"
#include "speech/text2speech.h"
#include "text/spoken_text.h"
#include "workspace/reading_state.h"
#include "tovrin/user_files.h"
#include "workspace/save_audio_dialog.h"

namespace tovrin {
namespace {

constexpr int kPollMs = 30;

// The reading buttons rest while a file is rendered, and come back as they were.
class ReadingButtonsRest {
 public:
  // Records each button's state before disabling it, so one that was already off stays off
  // afterwards. A button may be listed only once: a second entry would record the disabled state
  // and, restored last, leave it disabled.
  explicit ReadingButtonsRest(const std::vector<QWidget*>& buttons) {
    for (QWidget* b : buttons) {
      saved_.push_back({b, b->isEnabled()});
      b->setEnabled(false);
    }
  }
  // Runs however the enclosing scope is left. The buttons are held by plain pointer, so they must
  // outlive this object.
  ~ReadingButtonsRest() {
    for (const auto& [button, enabled] : saved_) button->setEnabled(enabled);
  }

 private:
  std::vector<std::pair<QWidget*, bool>> saved_;
};

}  // namespace

// speech and state are kept by reference and the widgets by pointer, none of them owned, so all
// must outlive this object.
CSaveAudio::CSaveAudio(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
                       const CReadingState& state, std::vector<QWidget*> restingButtons, QWidget* owner)
    : textBox_(textBox),
      speech_(speech),
      chooseVoice_(std::move(chooseVoice)),
      state_(state),
      restingButtons_(std::move(restingButtons)),
      owner_(owner) {}

void CSaveAudio::ShowMessage(const QString& text) {
  ShowNotice(owner_, text);
}

// The cheap checks come before the dialog, so nobody picks a file name for nothing. A cancelled
// dialog ends the command without a message.
void CSaveAudio::OnSaveAsAudio(bool practice) {
  if (textBox_->toPlainText().isEmpty()) {
    ShowMessage(QStringLiteral("空文章不能保存成音频文件"));
    return;
  }
  if (!state_.stopped()) {
    ShowMessage(QStringLiteral("请先停止播放"));
    return;
  }
  CSaveAudioDlg dialog;
  const std::optional<SaveAudioChoice> choice = dialog.Choose();
  if (!choice) return;
  // Must run before SaveAudio, because RenderAudioFile copies the engine's voice as it is set at
  // that moment. The test is needed because calling an empty std::function throws.
  if (chooseVoice_) chooseVoice_();
  const std::u16string raw = textBox_->document()->toRawText().toStdU16String();
  SaveAudio(raw, *choice, practice);
}

void CSaveAudio::SaveAudio(const std::u16string& text, const SaveAudioChoice& choice, bool practice) {
  const QString message = RenderAudioFile(text, choice, practice);
  if (!message.isEmpty()) ShowMessage(message);
}

// Returns the text for the message box, on success as on failure; an empty string means the user
// cancelled, and SaveAudio then shows nothing. Subtitles come last because their cues are taken
// from the finished render.
QString CSaveAudio::RenderAudioFile(const std::u16string& text, const SaveAudioChoice& choice, bool practice) {
  // The reason in Chinese, the runtime's own words as the detail.
  const auto failed = [&](const std::string& detail) {
    return QStringLiteral("保存音频文件失败：") + QString::fromStdString(choice.path) +
           QStringLiteral("\n\n详细信息：") + QString::fromStdString(detail);
  };
  // The subtitle paths derive from the audio path, so a chosen name that already ends in .srt
  // could make the two coincide and one file overwrite the other. The check comes before anything
  // is written, and is skipped when no subtitles are wanted.
  const std::vector<std::string> files = {choice.path, PathWithExtension(choice.path, "srt"),
                                          PathWithExtension(choice.path, "lrc")};
  if (const auto same = choice.subtitles ? speech::FindSameFile(files, files.size()) : std::nullopt)
    return QStringLiteral("保存音频文件失败：音频文件和字幕文件不能是同一个文件（") +
           QString::fromStdString(files[same->second]) + QStringLiteral("）");
  std::unique_ptr<speech::SpVoice> voice;
  // Without an engine voice the code becomes E_FAIL and takes the same failure path as a copy that
  // did not work. The voice is declared before the render built on it, so it is destroyed after
  // it.
  const speech::HRESULT hr = speech_.voice ? CreateVoiceLike(*speech_.voice, &voice) : speech::E_FAIL;
  if (speech::Failed(hr)) return failed(speech::ResultMessage(hr));
  std::unique_ptr<CAudioRender> render;
  if (practice)
    render = std::make_unique<CPracticeRender>(*voice, ReadPracticeSettings(SettingsPath()));
  else
    render = std::make_unique<CAudioFileRender>(*voice);
  // What players show: the title, the voice as the artist, the program; an
  // MP3 with subtitles also carries them as its lyrics.
  const QString title = title_ ? title_() : QString();
  // Without a title the file name minus folder and extension is used: "/music/lesson.mp3" gives
  // "lesson".
  render->SetTags({title.isEmpty() ? std::filesystem::path(choice.path).stem().string() : title.toStdString(),
                   CurrentVoiceName(speech_), std::string("Tovrin ") + TOVRIN_VERSION},
                  choice.type == speech::AudioFileType::Mp3 && choice.subtitles);
  render->SetShownText(ShownText(text));
  render->SetLexicon(speech_.lexicon);
  if (!render->Start(EngineText(text), choice.path, choice.type)) return failed(render->error());
  {
    // The inner scope gives the buttons back as soon as the progress ends, before Finish and
    // before any message box.
    ReadingButtonsRest rest(restingButtons_);
    RunProgress(*render);
  }
  // False covers both a cancel and a real failure; only the failure gets a message.
  if (!render->Finish()) return render->cancelled() ? QString() : failed(render->error());
  QString message = QStringLiteral("已保存：") + QString::fromStdString(choice.path) + QStringLiteral("（时长 ") +
                    QString::fromStdString(DurationText(render->DurationMs())) + QStringLiteral("）");
  std::string error;
  // The audio file is already complete here, so a subtitle failure is added to the success message
  // instead of replacing it.
  if (choice.subtitles &&
      !WriteSubtitleFiles(render->SentenceCues(), PathWithExtension(choice.path, "srt"),
                          PathWithExtension(choice.path, "lrc"), &error))
    message += QStringLiteral("\n保存字幕失败。详细信息：") + QString::fromStdString(error);
  return message;
}

// The window's event loop runs meanwhile.
void CSaveAudio::RunProgress(CAudioRender& render) {
  // A false result means the progress ended early. Cancel tells the render so, and RenderAudioFile
  // then finds out through cancelled().
  if (!RunPolledProgress(QStringLiteral("正在保存音频文件…"), QStringLiteral("SaveAudioProgress"), owner_,
                         {[&] { return render.Poll(); }, [&] { return render.Progress(); }, kPollMs}))
    render.Cancel();
}

}  // namespace tovrin
