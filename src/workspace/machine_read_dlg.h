#pragma once
// CMachineReadDlg: the reading workspace inside the main window: the article
// tree, the text box, the row of buttons and the first-run hint balloon.
//
// The workspace keeps its widgets and its handlers (On…), and owns one object
// per feature that does the work: the reading (CReadAloud), the learner's
// sentence commands, the article library, saving audio, reading a word, the
// first-run hint, the help window, the text box's menu and opening files
// (CDocumentOpener, with the text box's file drops). Each feature
// object is given only what it needs (the text box, the reading state, the
// engine, ...) and knows nothing of the others; the workspace wires widgets,
// handlers and features together in one place, ConnectSignals. A new feature
// is one more object: a member built with its narrow view, and its lines in
// ConnectSignals.
//
// Nothing the user typed is lost: the edit guard asks before the box's text
// goes (another article, an opened file, a deletion, closing the window), and the draft
// keeper keeps the box in the article database against a crash.

#include <QWidget>

#include <functional>

#include "speech/text2speech.h"
#include "workspace/article_library.h"
#include "workspace/dictation_mode.h"
#include "workspace/document_opener.h"
#include "workspace/draft_keeper.h"
#include "workspace/edit_guard.h"
#include "workspace/file_drop_target.h"
#include "workspace/first_run_hint.h"
#include "workspace/help_command.h"
#include "workspace/notebook_command.h"
#include "workspace/pronunciation_dictionary.h"
#include "workspace/read_aloud.h"
#include "workspace/read_word.h"
#include "workspace/reading_state.h"
#include "workspace/save_audio.h"
#include "workspace/sentence_commands.h"
#include "workspace/shadowing_coach.h"
#include "workspace/text_box_menu.h"
#include "workspace/voice_follower.h"
#include "workspace/word_card_command.h"
#include "vocabulary/anki_exporter.h"

class CXPButton;
class QCheckBox;
class QTextEdit;
class QTreeWidget;

namespace tovrin {

class CMachineReadDlg : public QWidget {
  Q_OBJECT
 public:
  // chooseVoice is called before every start of reading; it applies the
  // stored or preferred voice once a run and returns at once after that.
  CMachineReadDlg(QWidget* parent, CText2Speech& speech, std::function<void()> chooseVoice);
  ~CMachineReadDlg() override;

  // Font, state, balloon, tree root, database, the draft of the last run,
  // hint timer; the tree's contents come just after the first paint.
  bool OnInitDialog();
  // The window is about to close: false when the user keeps it open rather
  // than let unsaved edits go.
  bool QueryClose();
  void ArrangeControls();
  // Shows and enables the read-aloud buttons for the reading state.
  void ShowButtonsFor(ReadState state);

  // Reading aloud.
  void OnStartReading();
  void OnPauseReading();
  void OnStopReading();
  void OnVoiceSettings();
  void HighlightSpoken(int start, int end);
  // Reading for learners: from the caret, by sentences, repeated.
  void OnReadFromHere();
  void OnPreviousSentence();
  void OnNextSentence();
  void OnRepeatToggled(bool on);
  // Events of the voice, from the main window's drain.
  void OnWordBoundary(uint32_t stream, int start, int end);
  void OnStreamEnd(uint32_t stream, uint64_t audioBytes);
  void OnSoundOutputLost(speech::HRESULT hr);
  // The text box's menu and the other commands.
  void OnTimer(int timerId);
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnReadWord();
  // "纠正发音…": the pronunciation dictionary with the word at the caret.
  void OnCorrectPronunciation();
  void OnSaveAsAudio();
  // The word card of the word picked, and the vocabulary notebook.
  void OnLookUpWord();
  void OnNotebook();
  // Shows the one help window, reloading readme.rtf; F1 does the same.
  void OnHelp();
  void OpenDownloadPage();
  // The article library.
  void OnArticleSelChanged();
  void OnSaveArticle();
  void OnDeleteArticle();
  // Opening files: "打开", Ctrl+O and "打开文件…" choose one; a drop, the
  // command line and a later start name it.
  void OnOpenFile();
  void OpenDocument(const QString& path);

  CText2Speech& speech;  // owned by the main window
  std::function<void()> chooseVoice;

  QTextEdit* textBox;
  CXPButton* startButton;
  CXPButton* stopButton;
  CXPButton* settingsButton;
  CXPButton* pauseButton;
  QTreeWidget* articleTree;
  CXPButton* saveButton;
  CXPButton* deleteButton;
  CXPButton* saveAudioButton;
  CXPButton* downloadButton;
  CXPButton* helpButton;
  CXPButton* previousButton;  // 1005 "上一句"
  CXPButton* nextButton;      // 1006 "下一句"
  QCheckBox* repeatButton;    // 1007 "复读"
  CXPButton* openButton;      // 1030 "打开"
  // The practice row, shown while "复读" is checked.
  CPracticeStrip* practiceStrip;   // 1049
  QCheckBox* recordButton;         // 1050 "录音跟读"
  CXPButton* voiceButton;          // 1051 "原声"
  CXPButton* mineButton;           // 1052 "我的"
  CXPButton* saveTakesButton;      // 1053 "保存录音"
  CXPButton* notebookButton;  // 1040 "生词本"

  CReadingState readState;
  CReadAloud reading;
  CSentenceCommands sentenceCommands;
  CArticleLibrary library;
  CSaveAudio saveAudio;
  CReadWord readWord;
  CFirstRunHint hint;
  CHelpCommand help;
  CTextBoxMenu textBoxMenu;
  CVoiceFollower follower;
  CEditGuard editGuard;
  CDraftKeeper draftKeeper;  // after the guard it asks
  CPronunciationDictionary pronunciations;
  CDocumentOpener opener;
  CFileDropTarget* fileDrop;  // a child of the text box
  CShadowingCoach coach;
  CDictationMode dictation;
  CAnkiExporter ankiExporter;
  CWordCardCommand wordCard;
  CNotebookCommand notebook;

 signals:
  // A right press on the workspace's own background while the text box does
  // not hold the focus: the main window shows its window menu there.
  void systemMenuRequested(const QPoint& screenPos);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* ControlById(int id) const;
  // The one place where widgets, handlers and feature objects meet.
  void ConnectSignals();

  // The stored titles go into the tree just after the first paint, so a
  // large library does not hold back the first sight of the window.
  bool treeFillPending_ = false;
};

}  // namespace tovrin
