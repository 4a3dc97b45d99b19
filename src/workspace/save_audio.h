#pragma once
// "保存成音频文件": the text box rendered into an audio file the user names,
// on a voice of its own, while a progress dialog keeps the window alive;
// then the subtitles when asked for, and what came of it in a message box.
// With "复读" on, the file holds the practice as the window reads it: each
// sentence repeated with its silences, one subtitle cue per reading.
//
// Its narrow view of the workspace: the text box, the engine whose voice
// it copies, the voice choice, the reading state (only while stopped), the
// buttons that rest during the render, and the window that owns its dialogs.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QTextEdit;
class QWidget;

namespace tovrin {

class CAudioRender;
class CReadingState;
class CText2Speech;
struct SaveAudioChoice;

class CSaveAudio : public QObject {
  Q_OBJECT
 public:
  CSaveAudio(QTextEdit* textBox, CText2Speech& speech, std::function<void()> chooseVoice,
             const CReadingState& state, std::vector<QWidget*> restingButtons, QWidget* owner);

  // The checks, the save dialog, then SaveAudio with the text box's text.
  void OnSaveAsAudio(bool practice);
  // Renders text (raw, as the text box holds it: the voice gets its
  // EngineText, the subtitles show its ShownText) into the chosen file with
  // a progress dialog, then reports.
  // practice: the repeat-and-shadow practice of the text, with the
  // practice settings of "Tovrin.ini".
  void SaveAudio(const std::u16string& text, const SaveAudioChoice& choice, bool practice);
  // The title of what the box shows (an article's, a document's), for the
  // file's title tag; without one the file's name stands in.
  void SetTitle(std::function<QString()> title) { title_ = std::move(title); }

 private:
  void ShowMessage(const QString& text);
  // The render and its subtitles; what to tell the user (nothing after a cancel).
  QString RenderAudioFile(const std::u16string& text, const SaveAudioChoice& choice, bool practice);
  // Shows the share rendered until the render ends or the user cancels it.
  void RunProgress(CAudioRender& render);

  QTextEdit* textBox_;
  CText2Speech& speech_;
  std::function<void()> chooseVoice_;
  const CReadingState& state_;
  std::vector<QWidget*> restingButtons_;
  QWidget* owner_;
  std::function<QString()> title_;
};

}  // namespace tovrin
