#pragma once
// CVoiceEngineSetDlg: the modal dialog "语音引擎设置" in which the user picks
// the voice, hears it on a sample sentence, sets rate and volume, switches
// the sentence and word highlighting and chooses what the sentence colour
// covers. A change of voice and every preview act
// at once on the program's one engine; OK stores the values in "Tovrin.ini"
// and applies them, Cancel (Esc, the close box) puts the stored ones back.
// Every control carries its numeric id as its objectName. The controls other
// than OK and Cancel lie on a page of the template's size, which scrolls
// when the screen cannot hold the whole dialog.

#include <QDialog>

#include <functional>
#include <string>

#include "tovrin/speech_runtime.h"
#include "speech/voice_engine_set_layout.h"

class CButtonXP;
class CSxGroupBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

namespace tovrin {

class CText2Speech;

// The captions of a track bar's group (see TrackBarGroupIds); a null
// middle label means none.
struct TrackBarGroupTexts {
  const char* caption;
  const char* leftLabel;
  const char* middleLabel;
  const char* rightLabel;
};

struct TrackBarGroup {
  CSxGroupBox* group;
  QSlider* trackBar;
};

// "语音引擎设置"
extern const char kVoiceEngineSetCaption[];
// "此语音引擎不可用，请尝试其他的。"
extern const char kVoiceRefusedMessage[];
// The text of static 1028: which voices there are and how to add more.
extern const char kVoiceDescription[];
// "The quick brown fox jumps over the lazy dog"
extern const char kPreviewSample[];

class CVoiceEngineSetDlg : public QDialog {
  Q_OBJECT
 public:
  // speech: the main window's engine, which outlives the dialog.
  // chooseVoiceAtStart: the main window's voice choice (it returns at once
  // once a voice has been chosen in this run).
  CVoiceEngineSetDlg(CText2Speech& speech, std::function<void()> chooseVoiceAtStart,
                     QWidget* parent = nullptr);
  // Stops all speech of the engine's voice: a preview still speaking is cut off.
  ~CVoiceEngineSetDlg() override;

  // OnInitDialog, then the modal loop; the dialog's result.
  int DoModal();
  // Places and shows the window, lays it out and fills it from "Tovrin.ini"
  // and the engine.
  bool OnInitDialog();

  void LayoutControls();
  void FillVoiceList();
  void ApplySelectedVoice();
  void OnPreview();
  void SaveSettings();
  void RestoreSettings();
  void OpenDownloadPage();

  void accept() override;  // OK, Enter
  void reject() override;  // Cancel, Esc, the close box

  CSxGroupBox* voiceGroup;
  QPushButton* previewButton;
  CSxGroupBox* rateGroup;
  QSlider* rateTrackBar;
  CSxGroupBox* volumeGroup;
  QSlider* volumeTrackBar;
  QComboBox* voiceList;
  CText2Speech& speech;
  std::function<void()> chooseVoiceAtStart;
  CButtonXP* okButton;
  CButtonXP* cancelButton;
  QCheckBox* sentenceSwitch;
  QCheckBox* wordSwitch;
  // "高亮范围": what the sentence colour covers, a clause or a whole sentence.
  QComboBox* unitList;
  QPushButton* downloadButton;
  QPushButton* lexiconButton;  // 1030 "发音词典…"
  // Opens the pronunciation dictionary over the dialog; the button is
  // disabled while none is given.
  std::function<void(QWidget* over)> openLexicon;
  // "跟读练习": readings of each sentence and the silence after each.
  CSxGroupBox* practiceGroup;
  QSpinBox* repeatBox;
  QSpinBox* gapBox;
  // Its modes, in section "Learn" too.
  QCheckBox* pauseEachSwitch;  // "逐句停顿"
  QLineEdit* ratesEdit;        // "每遍语速", e.g. "-3,0,2"
  QCheckBox* dictationSwitch;  // "听写模式"
  QScrollArea* scrollArea;
  QWidget* page;  // in the scroll area: every control but OK and Cancel

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The scroll area, OK and Cancel, from the dialog's own size.
  void PlaceButtons();
  QWidget* ControlById(int id) const;
  CSxGroupBox* AddGroup(int id, const char* caption);
  // A group frame with its track bar and the labels under it, created in
  // tab order; LayoutControls places them with AppendTrackBarGroup.
  TrackBarGroup AddTrackBarGroup(const TrackBarGroupIds& ids, const TrackBarGroupTexts& texts);
  QLabel* AddLabel(int id, const char* text);
  void ConnectSignals();
  void AddPracticeGroup();
  QSpinBox* AddSpinBox(int id, int minimum, int maximum, int step);
  void ShowPreviewFailure(speech::HRESULT hr);

  // The voice the engine had when the dialog opened, for Cancel.
  speech::SpObjectToken openingVoice_;
};

}  // namespace tovrin
