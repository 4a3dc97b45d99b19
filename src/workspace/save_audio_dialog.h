#pragma once
// The save dialog of "保存成音频文件": the audio types, the subtitle check box
// and the question before an existing file is replaced. Qt's own dialog,
// so it works the same everywhere, also by keyboard alone.

#include <QFileDialog>

#include <optional>
#include <string>

#include "tovrin/speech_runtime.h"

class QCheckBox;

namespace tovrin {

struct SaveAudioChoice {
  std::string path;
  speech::AudioFileType type = speech::AudioFileType::Wav;
  bool subtitles = false;
};

class CSaveAudioDlg : public QFileDialog {
  Q_OBJECT
 public:
  explicit CSaveAudioDlg(QWidget* parent = nullptr);
  // The confirmed choice; nothing when the user cancelled.
  std::optional<SaveAudioChoice> Choose();

  QCheckBox* subtitleBox;

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;

 private:
  speech::AudioFileType FilterType() const;
};

}  // namespace tovrin
