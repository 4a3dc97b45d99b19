/*
 * Asks where and as what type to save the audio. Choose() runs the dialog and, once accept() has
 * let a name through, packs path, type and subtitle flag into one value. accept() adds the
 * extension and asks before replacing a file, and the show event fits the window to the screen.
 */
#include "workspace/save_audio_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>

#include "controls/notice_box.h"
#include "controls/screen_fit.h"
#include "workspace/audio_file_choice.h"

namespace tovrin {

CSaveAudioDlg::CSaveAudioDlg(QWidget* parent) : QFileDialog(parent), subtitleBox(nullptr) {
  setObjectName(QStringLiteral("SaveAudioDialog"));
  // The grid layout used below and the accept() override need Qt's own widgets, not the platform's
  // dialog.
  setOption(QFileDialog::DontUseNativeDialog);
  // Asked here, in Chinese, with the extension already added.
  setOption(QFileDialog::DontConfirmOverwrite);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setWindowTitle(QStringLiteral("另存为"));
  setLabelText(QFileDialog::LookIn, QStringLiteral("保存在(&I):"));
  setLabelText(QFileDialog::FileName, QStringLiteral("文件名(&N):"));
  setLabelText(QFileDialog::FileType, QStringLiteral("保存类型(&T):"));
  setLabelText(QFileDialog::Accept, QStringLiteral("保存(&S)"));
  setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  QStringList filters;
  for (const AudioFilter& f : AudioFilters()) filters << QString::fromUtf8(f.caption);
  setNameFilters(filters);
  setDefaultSuffix(QStringLiteral("wav"));
  selectFile(QStringLiteral("*.wav"));

  subtitleBox = new QCheckBox(QStringLiteral("同时保存字幕 (.lrc/.srt)"), this);
  subtitleBox->setObjectName(QStringLiteral("SubtitleBox"));
  // Puts the box in a new last row across all columns; with another kind of layout it stays a
  // plain child.
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(subtitleBox, grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt's own size can be taller than a small screen (or one at a large scale).
void CSaveAudioDlg::showEvent(QShowEvent* event) {
  const QSize frame = WindowFrame(this);
  const QRect work = WorkAreaOf(this);
  resize(FittedClientSize(size() + frame, frame, work));
  QFileDialog::showEvent(event);
  move(KeptInside(pos(), size() + frame, work));
}

speech::AudioFileType CSaveAudioDlg::FilterType() const {
  const QString chosen = selectedNameFilter();
  // Captions are the key: setNameFilters got these same strings, so the match is exact.
  for (const AudioFilter& f : AudioFilters())
    if (chosen == QString::fromUtf8(f.caption)) return f.type;
  return speech::AudioFileType::Wav;
}

void CSaveAudioDlg::accept() {
  // A name typed without extension gets the chosen type's.
  setDefaultSuffix(QString::fromLatin1(speech::AudioFileExtension(FilterType())));
  // Read after the suffix is set, since selectedFiles() adds the default suffix to a bare name.
  const QStringList files = selectedFiles();
  if (files.size() == 1) {
    const QFileInfo target(files.front());
    // A folder is no file to replace: QFileDialog::accept() opens it and keeps the dialog up.
    if (target.exists() && !target.isDir()) {
      if (!AskYesNo(this, target.fileName() + QStringLiteral(" 已存在。\n要替换它吗?"),
                    QStringLiteral("确认另存为"), QMessageBox::No))
        return;
    }
  }
  QFileDialog::accept();
}

std::optional<SaveAudioChoice> CSaveAudioDlg::Choose() {
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
  SaveAudioChoice choice;
  choice.path = selectedFiles().front().toStdString();
  choice.type = AudioTypeForSave(choice.path, FilterType());
  choice.subtitles = subtitleBox->isChecked();
  return choice;
}

}  // namespace tovrin
