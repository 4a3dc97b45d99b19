#pragma once
// CMachineReadDlg: the reading workspace inside the main window: the article
// tree, the text box, the row of buttons and the first-run hint balloon.

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "library/article_store.h"
#include "library/reading_position_store.h"
#include "workspace/article_place.h"
#include "speech/text2speech.h"
#include "text/article_text.h"
#include "workspace/read_state.h"
#include "workspace/sentence_reader.h"
#include "workspace/spoken_highlighter.h"

class CXPButton;
class QCheckBox;
class QMenu;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovrin {

class CAudioFileRender;
class CCaretNote;
class CHelpDlg;
class CHintBalloon;
struct ReadFailure;
struct SaveAudioChoice;

// "请把要朗读的文章或句子粘贴到这个本文框里,然后点击“开始朗读”按钮进行机器朗读。"
extern const char kHintText[];

class CMachineReadDlg : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHintTimerMs = 500;

  // chooseVoice is called before every start of reading; it applies the
  // stored or preferred voice once a run and returns at once after that.
  CMachineReadDlg(QWidget* parent, CText2Speech& speech, std::function<void()> chooseVoice);
  ~CMachineReadDlg() override;

  // Font, state, balloon, tree root, database, tree contents, hint timer.
  bool OnInitDialog();
  void ArrangeControls();

  // Reading aloud.
  void OnStartReading();
  void OnPauseReading();
  void OnStopReading();
  void OnVoiceSettings();
  void HighlightSpoken(int start, int end);
  // Shows and enables the read-aloud buttons for readState.
  void ShowButtonsFor(ReadState state);

  // Reading for learners: from the caret, by sentences, repeated.
  void OnReadFromHere();
  void OnPreviousSentence();
  void OnNextSentence();
  void OnRepeatToggled(bool on);
  // Events of the voice, from the main window's drain: stream is the
  // event's stream number, positions are those of that stream's text.
  void OnWordBoundary(uint32_t stream, int start, int end);
  void OnStreamEnd(uint32_t stream, uint64_t audioBytes);
  // The voice ended a stream early: the sound server died or froze.
  void OnSoundOutputLost(speech::HRESULT hr);

  void OnTimer(int timerId);
  // The first-run hint goes at the user's first key or click in the window.
  void HideHintOnInput(QObject* watched, QEvent* event);
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnReadWord();
  void OnSaveAsAudio();
  // Renders text into the chosen file with a progress dialog, then reports.
  void SaveAudio(const std::u16string& text, const SaveAudioChoice& choice);
  // Shows the one help window, reloading readme.rtf; F1 does the same.
  void OnHelp();
  void OpenDownloadPage();
  // False when the library could not be read (the tree keeps what was read).
  bool FillArticleTree();

  // The article library.
  void OnArticleSelChanged();
  void OnSaveArticle();
  void OnDeleteArticle();

  CText2Speech& speech;  // owned by the main window
  std::function<void()> chooseVoice;
  QTextEdit* textBox;
  ReadState readState = Stopped;
  CSpokenHighlighter highlighter;
  CXPButton* startButton;
  CXPButton* stopButton;
  CXPButton* settingsButton;
  CXPButton* pauseButton;
  CArticleStore store;
  QTreeWidget* articleTree;
  CXPButton* saveButton;
  CXPButton* deleteButton;
  CXPButton* saveAudioButton;
  CXPButton* downloadButton;
  CXPButton* helpButton;
  CHintBalloon* hintTip;
  CHelpDlg* helpDlg = nullptr;  // made on the first request, then kept
  QTimer hintTimer;  // timer 1
  CSentenceReader reader;
  CXPButton* previousButton;  // 1005 "上一句"
  CXPButton* nextButton;      // 1006 "下一句"
  QCheckBox* repeatButton;    // 1007 "复读"
  // Where each saved article was last read, beside the articles.
  CReadingPositionStore positions;
  CArticlePlace place;
  CCaretNote* caretNote;  // "上次读到这里"

 signals:
  // A right press on the workspace's own background while the text box does
  // not hold the focus: the main window shows its window menu there.
  void systemMenuRequested(const QPoint& screenPos);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit* CreateTextBox();
  QTreeWidget* CreateArticleTree();
  CXPButton* CreateButton(int id, const char* caption);
  QCheckBox* CreateCheckButton(int id, const char* caption);
  QWidget* ControlById(int id) const;
  void ConnectSignals();
  void InstallHelpKey();
  void ShowReadFailure(const ReadFailure& failure);
  void ShowSaveAudioMessage(const QString& text);
  QString RenderAudioFile(const std::u16string& text, const SaveAudioChoice& choice);
  void RunSaveProgress(CAudioFileRender& render);
  void ConnectLearnerCommands();
  // Fresh start or resume; `from`: read from the sentence holding it.
  void StartReading(std::optional<int> from);
  void StepSentence(int direction);
  void JumpToSentence(int index);
  // Colours sentence `index` of the text being read before its words come.
  void ShowSentence(int index);
  void OnReadingFailed(speech::HRESULT hr);
  bool PlayRecording(const std::string& path);
  void FillTreeAtStart();
  QTreeWidgetItem* SelectedTreeItem() const;
  void ShowStoreFailure(const QString& what);
  // The right press consumed for the text box's menu.
  bool PreTranslateMessage(QObject* watched, QEvent* event);
  void ShowTextBoxMenu(const QPoint& screenPos);
  void NoteTextBoxFocusOut(QEvent* event);
  void NoteTextBoxFocusIn(QEvent* event);

  // The stored titles go into the tree just after the first paint, so a
  // large library does not hold back the first sight of the window.
  bool treeFillPending_ = false;
  // Set when a right press took the focus from the text box, or gave it to
  // the text box, before the press itself reached the filter.
  bool textBoxLostFocusToRightPress_ = false;
  // The line breaks of the article last opened, given back when saving.
  LineBreak articleLineBreak_ = LineBreak::Lf;
  bool textBoxGotFocusFromRightPress_ = false;
  std::optional<quint64> pressThatGaveFocus_;  // its time stamp
};

}  // namespace tovrin
