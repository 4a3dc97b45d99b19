// CMachineReadDlg: its widgets and their layout, the one wiring of widgets,
// handlers and feature objects, and the handlers.
#include "workspace/machine_read_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QShortcut>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include "controls/xp_button.h"
#include "settings/learn_settings.h"
#include "settings/maker_site.h"
#include "settings/settings_store.h"
#include "speech/voice_engine_set_dlg.h"
#include "core/program_folder.h"
#include "workspace/control_layout.h"
#include "workspace/practice_strip.h"
#include "workspace/workspace_controls.h"

namespace tovrin {
namespace {

// Builds the reading workspace and ties its parts together, leaving the real work to the feature
// objects it holds as members. The constructor creates the widgets and features and wires them;
// OnInitDialog comes next and opens the features that use the database. A click, key or menu
// choice reaches a handler, which passes it to a feature, and answers travel back as signals or
// through callbacks set during the wiring. The reading state is shared: its changes drive the
// buttons, the saved place, the coach and dictation. An application-wide event filter serves the
// menu, the hint and the word card while the dialog lives.
const QColor kBackColor(208, 232, 247);

}  // namespace

// Members are built in the order the header declares them, whatever the order of this list, so a
// feature may only take what is declared above it: the coach and dictation need reading, and the
// notebook needs ankiExporter. The features take this->chooseVoice because the parameter of the
// same name has already been moved from.
CMachineReadDlg::CMachineReadDlg(QWidget* parent, CText2Speech& speech, std::function<void()> chooseVoice)
    : QWidget(parent),
      speech(speech),
      chooseVoice(std::move(chooseVoice)),
      textBox(CreateTextBox(this)),
      startButton(CreateButton(this, 1001, "开始朗读")),
      stopButton(CreateButton(this, 1002, "停止朗读")),
      settingsButton(CreateButton(this, 1003, "设置")),
      pauseButton(CreateButton(this, 1004, "暂停朗读")),
      articleTree(CreateArticleTree(this)),
      saveButton(CreateButton(this, 1021, "保存")),
      deleteButton(CreateButton(this, 1022, "删除")),
      saveAudioButton(CreateButton(this, 1024, "保存成音频文件")),
      downloadButton(CreateButton(this, 1025, "下载四六级，考研，托福等学习软件")),
      helpButton(CreateButton(this, 1026, "帮助")),
      previousButton(CreateButton(this, 1005, "上一句")),
      nextButton(CreateButton(this, 1006, "下一句")),
      repeatButton(CreateCheckButton(this, 1007, "复读")),
      openButton(CreateButton(this, 1030, "打开")),
      practiceStrip(new CPracticeStrip(this)),
      recordButton(CreateCheckButton(this, 1050, "录音跟读")),
      voiceButton(CreateButton(this, 1051, "原声")),
      mineButton(CreateButton(this, 1052, "我的")),
      saveTakesButton(CreateButton(this, 1053, "保存录音")),
      notebookButton(CreateButton(this, 1040, "生词本")),
      reading(textBox, speech, this->chooseVoice, readState, this),
      sentenceCommands(textBox, repeatButton, reading, readState),
      library(articleTree, textBox, this),
      saveAudio(textBox, speech, this->chooseVoice, readState,
                {startButton, pauseButton, stopButton, settingsButton, saveAudioButton}, this),
      readWord(textBox, speech, this->chooseVoice, readState),
      hint(this, textBox),
      help(this),
      textBoxMenu(this, textBox),
      follower(textBox),
      editGuard(textBox, this),
      draftKeeper(textBox, editGuard),
      pronunciations(speech, textBox, readState),
      opener(textBox, this),
      fileDrop(new CFileDropTarget(textBox)),
      coach(textBox, reading.reader, readState, speech,
            {practiceStrip, recordButton, voiceButton, mineButton, saveTakesButton}, this),
      dictation(reading.highlighter.marks(), reading.reader, [] { return ReadLearnDictation(SettingsPath()); }),
      ankiExporter(speech, this->chooseVoice, this),
      wordCard(textBox),
      notebook(textBox, ankiExporter, this) {
  setObjectName(QStringLiteral("129"));
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
  ConnectSignals();
  // The buttons otherwise follow CReadingState::changed only, so the starting state is applied
  // here by hand.
  ShowButtonsFor(readState.value());
}

// The filter goes first: the features it calls go before the widgets do.
CMachineReadDlg::~CMachineReadDlg() { qApp->removeEventFilter(this); }

// Runs once, from the constructor: a second run would double the connections, and one click would
// then call its handler twice. Where one signal has several receivers here, Qt calls them in the
// order they are connected, so moving lines can change behaviour.
void CMachineReadDlg::ConnectSignals() {
  // Widgets and keys to the handlers.
  connect(startButton, &QPushButton::clicked, this, &CMachineReadDlg::OnStartReading);
  connect(pauseButton, &QPushButton::clicked, this, &CMachineReadDlg::OnPauseReading);
  connect(stopButton, &QPushButton::clicked, this, &CMachineReadDlg::OnStopReading);
  connect(settingsButton, &QPushButton::clicked, this, &CMachineReadDlg::OnVoiceSettings);
  connect(downloadButton, &QPushButton::clicked, this, &CMachineReadDlg::OpenDownloadPage);
  connect(helpButton, &QPushButton::clicked, this, &CMachineReadDlg::OnHelp);
  connect(saveButton, &QPushButton::clicked, this, &CMachineReadDlg::OnSaveArticle);
  connect(deleteButton, &QPushButton::clicked, this, &CMachineReadDlg::OnDeleteArticle);
  connect(articleTree, &QTreeWidget::itemSelectionChanged, this, &CMachineReadDlg::OnArticleSelChanged);
  connect(saveAudioButton, &QPushButton::clicked, this, &CMachineReadDlg::OnSaveAsAudio);
  connect(previousButton, &QPushButton::clicked, this, &CMachineReadDlg::OnPreviousSentence);
  connect(nextButton, &QPushButton::clicked, this, &CMachineReadDlg::OnNextSentence);
  connect(repeatButton, &QCheckBox::toggled, this, &CMachineReadDlg::OnRepeatToggled);
  // The timer has no id of its own; it is passed on as 1, the one id OnTimer acts on.
  connect(&hint.hintTimer, &QTimer::timeout, this, [this] { OnTimer(1); });
  connect(notebookButton, &QPushButton::clicked, this, &CMachineReadDlg::OnNotebook);
  // Owner and context together decide where a key works: in the whole window, in the workspace and
  // its children, or in the owner alone. The handler is run on the dialog in each case, even when
  // the text box owns the key.
  auto keys = [this](QWidget* owner, QKeySequence sequence, Qt::ShortcutContext context, auto handler) {
    connect(CreateShortcut(owner, sequence, context), &QShortcut::activated, this, handler);
  };
  keys(this, Qt::Key_F1, Qt::WindowShortcut, &CMachineReadDlg::OnHelp);
  keys(this, Qt::ALT | Qt::Key_Left, Qt::WidgetWithChildrenShortcut, &CMachineReadDlg::OnPreviousSentence);
  keys(this, Qt::ALT | Qt::Key_Right, Qt::WidgetWithChildrenShortcut, &CMachineReadDlg::OnNextSentence);
  // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut. Both
  // work only while the text box itself has the focus.
  keys(textBox, Qt::CTRL | Qt::Key_Return, Qt::WidgetShortcut, &CMachineReadDlg::OnReadFromHere);
  keys(textBox, Qt::CTRL | Qt::Key_Enter, Qt::WidgetShortcut, &CMachineReadDlg::OnReadFromHere);
  keys(this, Qt::CTRL | Qt::Key_D, Qt::WidgetWithChildrenShortcut, &CMachineReadDlg::OnLookUpWord);
  keys(this, Qt::CTRL | Qt::Key_B, Qt::WidgetWithChildrenShortcut, &CMachineReadDlg::OnNotebook);
  // The text box's menu to the handlers.
  connect(&textBoxMenu, &CTextBoxMenu::cut, this, &CMachineReadDlg::OnEditCut);
  connect(&textBoxMenu, &CTextBoxMenu::copy, this, &CMachineReadDlg::OnEditCopy);
  connect(&textBoxMenu, &CTextBoxMenu::paste, this, &CMachineReadDlg::OnEditPaste);
  connect(&textBoxMenu, &CTextBoxMenu::readWord, this, &CMachineReadDlg::OnReadWord);
  connect(&textBoxMenu, &CTextBoxMenu::readFromHere, this, &CMachineReadDlg::OnReadFromHere);
  connect(&textBoxMenu, &CTextBoxMenu::correctPronunciation, this, &CMachineReadDlg::OnCorrectPronunciation);
  connect(&textBoxMenu, &CTextBoxMenu::lookUpWord, this, &CMachineReadDlg::OnLookUpWord);
  connect(&textBoxMenu, &CTextBoxMenu::systemMenuRequested, this, &CMachineReadDlg::systemMenuRequested);
  // Opening files: every way in goes through the opener, which stops the
  // reading, asks the guard, and tells the library and the guard what the
  // box holds then.
  connect(openButton, &QPushButton::clicked, this, &CMachineReadDlg::OnOpenFile);
  keys(this, Qt::CTRL | Qt::Key_O, Qt::WindowShortcut, &CMachineReadDlg::OnOpenFile);
  connect(&textBoxMenu, &CTextBoxMenu::openFile, this, &CMachineReadDlg::OnOpenFile);
  connect(fileDrop, &CFileDropTarget::fileDropped, this, &CMachineReadDlg::OpenDocument);
  // A paused reading is stopped as well, since only the stopped state skips the call.
  connect(&opener, &CDocumentOpener::stopReadingAloud, this, [this] {
    if (!readState.stopped()) OnStopReading();
  });
  opener.SetMayReplaceText([this] { return editGuard.MayReplaceText(); });
  connect(&opener, &CDocumentOpener::aboutToReplaceText, &library, &CArticleLibrary::LeaveForDocument);
  connect(&opener, &CDocumentOpener::opened, &library, &CArticleLibrary::AdoptDocument);
  // A file is reported to the guard with no title, unlike an article, whose opened signal is
  // connected straight to the same slot below. The library hears of the file first, because its
  // connection was made first.
  connect(&opener, &CDocumentOpener::opened, &editGuard, [this] { editGuard.Opened(std::nullopt); });
  // Features to features: one state drives the buttons; the reading tells
  // the library where the reader is and the hint that it has served.
  connect(&readState, &CReadingState::changed, this, &CMachineReadDlg::ShowButtonsFor);
  // Pausing and stopping both store the place; the change into Reading does not.
  connect(&readState, &CReadingState::changed, &library, [this](ReadState state) {
    if (state != Reading) library.SavePlace();
  });
  connect(&reading, &CReadAloud::sentenceRead, &library, &CArticleLibrary::NoteReadAt);
  connect(&reading, &CReadAloud::started, &hint, &CFirstRunHint::ReadingStarted);
  connect(&reading, &CReadAloud::spoken, &follower, &CVoiceFollower::Follow);
  // No text is lost: the library asks the guard before the box's text goes,
  // the guard saves through the library, the keeper keeps what the guard
  // knows, and the draft of the last run comes back to both.
  library.SetMayReplaceText([this] { return editGuard.MayReplaceText(); });
  // The guard gets back what SaveEdits returns, so it can tell whether the save it asked for took
  // place.
  editGuard.SetSave([this](const std::optional<QString>& title) { return library.SaveEdits(title); });
  connect(&library, &CArticleLibrary::opened, &editGuard, &CEditGuard::Opened);
  connect(&library, &CArticleLibrary::saved, &editGuard, &CEditGuard::Saved);
  connect(&library, &CArticleLibrary::deleted, &editGuard, &CEditGuard::Deleted);
  connect(&editGuard, &CEditGuard::changed, &draftKeeper, &CDraftKeeper::WriteSoon);
  // These connections exist before OnInitDialog opens the keeper, so a draft brought back during
  // that call already has its receivers. The guard is told of restored text before the library is.
  connect(&draftKeeper, &CDraftKeeper::textRestored, &editGuard, &CEditGuard::Restored);
  connect(&draftKeeper, &CDraftKeeper::textRestored, &library, &CArticleLibrary::AdoptRestored);
  connect(&draftKeeper, &CDraftKeeper::articleRestored, &library, &CArticleLibrary::OpenAtStart);
  // Edits go through WriteSoon while the program runs; at the end there is no later moment to wait
  // for, so the draft is written at once.
  connect(qApp, &QCoreApplication::aboutToQuit, &draftKeeper, &CDraftKeeper::WriteNow);
  // The shadowing coach follows the practice; its row shows with "复读".
  connect(repeatButton, &QCheckBox::toggled, this, &CMachineReadDlg::ArrangeControls);
  connect(recordButton, &QCheckBox::toggled, &coach, &CShadowingCoach::RecordToggled);
  connect(voiceButton, &QPushButton::clicked, &coach, &CShadowingCoach::PlayVoice);
  connect(mineButton, &QPushButton::clicked, &coach, &CShadowingCoach::PlayMine);
  connect(saveTakesButton, &QPushButton::clicked, &coach, &CShadowingCoach::SaveRecordings);
  connect(&reading.reader, &CSentenceReader::readingStarted, &coach, &CShadowingCoach::ReadingStarted);
  connect(&reading.reader, &CSentenceReader::gapStarted, &coach, &CShadowingCoach::GapStarted);
  connect(&reading.reader, &CSentenceReader::gapOver, &coach, &CShadowingCoach::GapOver);
  connect(&reading.reader, &CSentenceReader::waitingForLearner, &coach, &CShadowingCoach::WaitingForLearner);
  connect(&readState, &CReadingState::changed, &coach, &CShadowingCoach::StateChanged);
  // The coach moves on through the same handler as the button and Alt+Right, so all three step
  // alike.
  connect(&coach, &CShadowingCoach::nextRequested, this, &CMachineReadDlg::OnNextSentence);
  connect(&library, &CArticleLibrary::opened, &coach, &CShadowingCoach::ArticleChanged);
  // Dictation hides what the voice has not read yet.
  connect(&reading, &CReadAloud::spoken, &dictation, [this](int sentenceStart, int) {
    dictation.SentenceSpoken(sentenceStart);
  });
  connect(&reading.reader, &CSentenceReader::waitingForLearner, &dictation, &CDictationMode::WaitingAfter);
  connect(&readState, &CReadingState::changed, &dictation, &CDictationMode::StateChanged);
  // The word card adds to the notebook what the box shows; both are heard
  // through the word reader, and a jump opens its article through the
  // library, which asks the guard first.
  wordCard.SetTitle([this] { return library.shownTitle(); });
  wordCard.SetAddWord([this](const VocabularyAddition& a, std::string* reason) { return notebook.AddWord(a, reason); });
  // The result matters: JumpTo gives up when the article could not be opened.
  notebook.SetOpenArticle([this](const QString& title) { return library.OpenTitle(title); });
  wordCard.SetSay([this](const QString& word) { return readWord.Say(word.toStdU16String()); });
  notebook.SetSay([this](const QString& text) { return readWord.Say(text.toStdU16String()); });
  // A saved audio file is titled as the article it was made from.
  saveAudio.SetTitle([this] { return library.shownTitle().value_or(QString()); });
  // Sees every press before it is dispatched, as the filter of menu 131 needs.
  qApp->installEventFilter(this);
}

// The second step of setup, to be called after construction; it returns true in every case.
bool CMachineReadDlg::OnInitDialog() {
  textBox->setFont(QFont(QStringLiteral("宋体"), 9));
  readState.Set(Stopped);
  QPalette back = palette();
  back.setColor(QPalette::Window, kBackColor);
  setPalette(back);
  // A child widget shows its parent's background unless it fills its own, so without this the
  // colour set above would not appear.
  setAutoFillBackground(true);
  // The library, the draft keeper, the pronunciations and the notebook all share this one database
  // file.
  const std::string database = WritableFilePath("UserStorage.db");
  library.Open(database);
  // Comes after library.Open because a restored article or text is handed to the library, which
  // needs its database by then.
  draftKeeper.Open(database);
  pronunciations.Open(database);
  notebook.Open(database);
  // Until this is set, paintEvent leaves the tree alone, so a paint before setup is finished
  // starts no fill.
  treeFillPending_ = true;
  hint.Start();
  return true;
}

// Closing is treated like replacing the text, so the user meets the same question as when another
// article is opened.
bool CMachineReadDlg::QueryClose() { return editGuard.MayReplaceText(); }

// Controls are found by object name, which is their id written in decimal. Only direct children
// are searched, so a widget of the same name deeper down is not picked up. The result is null when
// no child has the id, and callers must check for that.
QWidget* CMachineReadDlg::ControlById(int id) const {
  return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CMachineReadDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeControls();
}

void CMachineReadDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!treeFillPending_) return;
  // Cleared before the fill is queued, so later paints do not queue it again.
  treeFillPending_ = false;
  // A zero timer fires once control is back in the event loop, after this paint has returned. With
  // the library as context, the call is dropped if the library is destroyed first.
  QTimer::singleShot(0, &library, &CArticleLibrary::FillArticleTreeAtStart);
}

// Installed on the application, so watched can be any object in it, not just a child of the
// workspace. The first three calls only take note of the event and come before the menu, so they
// also see a press that the menu consumes by returning true.
bool CMachineReadDlg::eventFilter(QObject* watched, QEvent* event) {
  textBoxMenu.NoteFocus(watched, event);
  hint.HideOnInput(watched, event);
  wordCard.NoteDoubleClick(watched, event);
  if (textBoxMenu.PreTranslateMessage(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

// Runs at each resize and each switch of "复读", which adds or removes the practice row.
void CMachineReadDlg::ArrangeControls() {
  const QRect client = rect();
  const bool practiceRow = repeatButton->isChecked();
  // QRect::right() and bottom() name the last pixel inside, hence the + 1: a client 800 wide
  // starting at 0 has right() 799, and 800 is passed on. An id with no widget is skipped.
  for (const ControlRect& r :
       ArrangeControlsRects(client.left(), client.top(), client.right() + 1, client.bottom() + 1, practiceRow)) {
    if (QWidget* control = ControlById(r.id)) control->setGeometry(r.left, r.top, r.width, r.height);
  }
  for (int id : kPracticeRowIds)
    if (QWidget* control = ControlById(id)) control->setVisible(practiceRow);
  // A layout pass only ever hides the pause button; showing it again is left to ShowButtonsFor.
  if (readState.value() != Reading) pauseButton->hide();
}

// ButtonsFor holds the rules for each state and this method only applies them. The stop button is
// not touched, so it looks the same in every state.
void CMachineReadDlg::ShowButtonsFor(ReadState state) {
  const ReadButtons buttons = ButtonsFor(state);
  startButton->setVisible(buttons.startShown);
  pauseButton->setVisible(buttons.pauseShown);
  settingsButton->setEnabled(buttons.settingsEnabled);
  previousButton->setEnabled(buttons.stepsEnabled);
  nextButton->setEnabled(buttons.stepsEnabled);
}

// ---- The handlers: each hands the work to its feature object ------------

void CMachineReadDlg::OnStartReading() { reading.Start(std::nullopt, sentenceCommands.practice()); }
void CMachineReadDlg::OnPauseReading() { reading.Pause(); }
// Also reached from the opener, before a file takes the place of the text being read.
void CMachineReadDlg::OnStopReading() { reading.Stop(); }
void CMachineReadDlg::HighlightSpoken(int start, int end) { reading.HighlightSpoken(start, end); }

// The dialog acts on the main window's engine; its result is not needed here:
// OK has stored the choices, and the highlighter reads them at every word.
void CMachineReadDlg::OnVoiceSettings() {
  CVoiceEngineSetDlg dialog(speech, chooseVoice, window());
  // Lets the settings dialog open the pronunciation dictionary over itself. Capturing this is fine
  // because the dialog is a local that ends with this method.
  dialog.openLexicon = [this](QWidget* over) { pronunciations.ShowDialog(QString(), over); };
  dialog.DoModal();
}

void CMachineReadDlg::OnCorrectPronunciation() { pronunciations.CorrectWordAtCaret(window()); }
void CMachineReadDlg::OnReadFromHere() { sentenceCommands.ReadFromHere(); }
// The sign gives the direction: -1 is one sentence back, +1 one forward.
void CMachineReadDlg::OnPreviousSentence() { sentenceCommands.StepSentence(-1); }
void CMachineReadDlg::OnNextSentence() { sentenceCommands.StepSentence(+1); }
void CMachineReadDlg::OnRepeatToggled(bool on) { sentenceCommands.RepeatToggled(on); }

void CMachineReadDlg::OnWordBoundary(uint32_t stream, int start, int end) {
  reading.OnWordBoundary(stream, start, end);
}
void CMachineReadDlg::OnStreamEnd(uint32_t stream, uint64_t audioBytes) { reading.OnStreamEnd(stream, audioBytes); }
void CMachineReadDlg::OnSoundOutputLost(speech::HRESULT hr) { reading.OnSoundOutputLost(hr); }

// Ids other than 1 are ignored.
void CMachineReadDlg::OnTimer(int timerId) {
  if (timerId == 1) hint.OnTimer();
}

void CMachineReadDlg::OnEditCut() { textBox->cut(); }
void CMachineReadDlg::OnEditCopy() { textBox->copy(); }
void CMachineReadDlg::OnEditPaste() { textBox->paste(); }
void CMachineReadDlg::OnReadWord() { readWord.ReadWordAtCaret(); }
// Takes the same practice settings as the start button, so the file is made with the choices that
// reading aloud would use.
void CMachineReadDlg::OnSaveAsAudio() { saveAudio.OnSaveAsAudio(sentenceCommands.practice()); }
void CMachineReadDlg::OnHelp() { help.ShowHelp(); }
void CMachineReadDlg::OnLookUpWord() { wordCard.LookUpAtCaret(); }
void CMachineReadDlg::OnNotebook() { notebook.ShowWindow(); }

// The address is put together anew at each click from the settings, then handed to the desktop,
// which picks the program that opens it.
void CMachineReadDlg::OpenDownloadPage() {
  const std::string url = DownloadPageUrl(MakerSite(SettingsPath()));
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

// Qt sends this signal for changes made by code and for a cleared selection too, not only for
// clicks, so OpenSelected can run with nothing selected.
void CMachineReadDlg::OnArticleSelChanged() { library.OpenSelected(); }
void CMachineReadDlg::OnSaveArticle() { library.SaveText(); }
void CMachineReadDlg::OnDeleteArticle() { library.DeleteSelected(); }

void CMachineReadDlg::OnOpenFile() { opener.ChooseAndOpen(); }
// Takes a path already known, such as that of a dropped file, and so skips the choice that
// OnOpenFile offers.
void CMachineReadDlg::OpenDocument(const QString& path) { opener.OpenFile(path); }

}  // namespace tovrin
