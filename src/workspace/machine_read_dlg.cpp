#include "workspace/machine_read_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/xp_button.h"
#include "core/program_folder.h"
#include "settings/settings_store.h"
#include "workspace/caret_note.h"
#include "workspace/control_layout.h"
#include "workspace/hint_balloon.h"
#include "settings/practice_settings.h"

namespace tovrin {

const char kHintText[] =
    "请把要朗读的文章或句子粘贴到这个本文框里,然后点击“开始朗读”按钮进行机器朗读。";

namespace {

const QColor kBackColor(208, 232, 247);

}  // namespace

CMachineReadDlg::CMachineReadDlg(QWidget* parent, CText2Speech& speech,
                                 std::function<void()> chooseVoice)
    : QWidget(parent),
      speech(speech),
      chooseVoice(std::move(chooseVoice)),
      textBox(CreateTextBox()),
      highlighter(textBox),
      startButton(CreateButton(1001, "开始朗读")),
      stopButton(CreateButton(1002, "停止朗读")),
      settingsButton(CreateButton(1003, "设置")),
      pauseButton(CreateButton(1004, "暂停朗读")),
      articleTree(CreateArticleTree()),
      saveButton(CreateButton(1021, "保存")),
      deleteButton(CreateButton(1022, "删除")),
      saveAudioButton(CreateButton(1024, "保存成音频文件")),
      downloadButton(CreateButton(1025, "下载四六级，考研，托福等学习软件")),
      helpButton(CreateButton(1026, "帮助")),
      hintTip(nullptr),
      reader(speech, [] { return ReadPracticeSettings(SettingsPath()); }),
      previousButton(CreateButton(1005, "上一句")),
      nextButton(CreateButton(1006, "下一句")),
      repeatButton(CreateCheckButton(1007, "复读")),
      place(textBox, positions),
      caretNote(new CCaretNote(textBox)) {
  setObjectName(QStringLiteral("129"));
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
  hintTimer.setSingleShot(true);
  ConnectSignals();
  ConnectLearnerCommands();
  ShowButtonsFor(readState);
}

CMachineReadDlg::~CMachineReadDlg() { place.Save(); }

QTextEdit* CMachineReadDlg::CreateTextBox() {
  auto* box = new QTextEdit(this);
  box->setObjectName(QStringLiteral("1000"));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setLineWrapMode(QTextEdit::WidgetWidth);
  box->setTabChangesFocus(true);
  // The workspace's own menu is the text box's only context menu.
  box->setContextMenuPolicy(Qt::NoContextMenu);
  return box;
}

QTreeWidget* CMachineReadDlg::CreateArticleTree() {
  auto* tree = new QTreeWidget(this);
  tree->setObjectName(QStringLiteral("1020"));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree->header()->setStretchLastSection(false);
  tree->setContextMenuPolicy(Qt::NoContextMenu);
  return tree;
}

CXPButton* CMachineReadDlg::CreateButton(int id, const char* caption) {
  auto* button = new CXPButton(QString::fromUtf8(caption), this);
  button->setObjectName(QString::number(id));
  return button;
}

QCheckBox* CMachineReadDlg::CreateCheckButton(int id, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), this);
  box->setObjectName(QString::number(id));
  return box;
}

void CMachineReadDlg::ConnectSignals() {
  connect(startButton, &QPushButton::clicked, this, &CMachineReadDlg::OnStartReading);
  connect(pauseButton, &QPushButton::clicked, this, &CMachineReadDlg::OnPauseReading);
  connect(stopButton, &QPushButton::clicked, this, &CMachineReadDlg::OnStopReading);
  connect(settingsButton, &QPushButton::clicked, this, &CMachineReadDlg::OnVoiceSettings);
  connect(downloadButton, &QPushButton::clicked, this, &CMachineReadDlg::OpenDownloadPage);
  connect(helpButton, &QPushButton::clicked, this, &CMachineReadDlg::OnHelp);
  connect(saveButton, &QPushButton::clicked, this, &CMachineReadDlg::OnSaveArticle);
  connect(deleteButton, &QPushButton::clicked, this, &CMachineReadDlg::OnDeleteArticle);
  connect(articleTree, &QTreeWidget::itemSelectionChanged, this,
          &CMachineReadDlg::OnArticleSelChanged);
  connect(saveAudioButton, &QPushButton::clicked, this, &CMachineReadDlg::OnSaveAsAudio);
  InstallHelpKey();
  connect(&hintTimer, &QTimer::timeout, this, [this] { OnTimer(1); });
  // Sees every press before it is dispatched, as the filter of menu 131 needs.
  qApp->installEventFilter(this);
}

bool CMachineReadDlg::OnInitDialog() {
  textBox->setFont(QFont(QStringLiteral("宋体"), 9));
  readState = Stopped;
  QPalette back = palette();
  back.setColor(QPalette::Window, kBackColor);
  setPalette(back);
  setAutoFillBackground(true);
  hintTip = new CHintBalloon(this);
  articleTree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("用户资料")}));
  if (!store.SetPath(WritableFilePath("UserStorage.db"))) store.CreateTable();
  positions.SetPath(store.path());
  treeFillPending_ = true;
  hintTimer.start(kHintTimerMs);
  return true;
}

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
  treeFillPending_ = false;
  QTimer::singleShot(0, this, &CMachineReadDlg::FillTreeAtStart);
}

void CMachineReadDlg::ArrangeControls() {
  const QRect client = rect();
  for (const ControlRect& r :
       ArrangeControlsRects(client.left(), client.top(), client.right() + 1, client.bottom() + 1)) {
    if (QWidget* control = ControlById(r.id)) control->setGeometry(r.left, r.top, r.width, r.height);
  }
  if (readState != Reading) pauseButton->hide();
}

}  // namespace tovrin
