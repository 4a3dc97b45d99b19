#include "speech/voice_engine_set_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QUrl>

#include <vector>

#include "controls/button_xp.h"
#include "controls/notice_box.h"
#include "controls/screen_fit.h"
#include "controls/sx_group_box.h"
#include "core/text_codec.h"
#include "settings/highlight_unit_setting.h"
#include "settings/learn_settings.h"
#include "settings/maker_site.h"
#include "settings/settings_store.h"
#include "speech/text2speech.h"
#include "speech/voice_engine_set_layout.h"
#include "speech/voice_list.h"
#include "text/practice_schedule.h"

namespace tovrin {

const char kVoiceEngineSetCaption[] = "语音引擎设置";
const char kVoiceRefusedMessage[] = "此语音引擎不可用，请尝试其他的。";
const char kPreviewSample[] = "The quick brown fox jumps over the lazy dog";
const char kVoiceDescription[] =
    "说明：语音引擎是一种将文本转成语音的技术，属于机器发音。本程序使用免费的 eSpeak NG 和 Flite 语音引擎。\r\n"
    "eSpeak NG 的语音（名称以“eSpeak NG”开头）涵盖一百多种语言，发音清楚，但机器味较重。\r\n"
    "Flite 的英语语音（名称以“Flite English”开头，如 rms、slt、awb）更自然，接近真人，朗读英文文章时推荐使用。\r\n"
    "语音来自 Debian 软件包：eSpeak NG 的语音在 espeak-ng-data 中，Flite 的英语语音在 libflite1 中。\r\n"
    "缺少语音时，请安装这些软件包（sudo apt install espeak-ng-data libflite1），然后重新启动本程序。";

namespace {

// The dialog's size as the template gives it; OK and Cancel sit in the
// strip below the page of the other controls.
constexpr QSize kDialogSize(800, 650);
constexpr int kButtonStrip = 37;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

std::string EntryText(const QComboBox* list, int index) {
  return list->itemText(index).toStdString();
}

}  // namespace

CVoiceEngineSetDlg::CVoiceEngineSetDlg(CText2Speech& engine, std::function<void()> chooseVoice,
                                       QWidget* parent)
    : QDialog(parent), speech(engine), chooseVoiceAtStart(std::move(chooseVoice)) {
  setObjectName(QStringLiteral("130"));
  setWindowTitle(Text(kVoiceEngineSetCaption));
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
  setModal(true);
  // Created in the order of the dialog's template, which is the tab order;
  // the group frames come before the controls they enclose, so they lie below them.
  okButton = new CButtonXP(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("1"));
  okButton->setDefault(true);
  cancelButton = new CButtonXP(QStringLiteral("取消"), this);
  cancelButton->setObjectName(QStringLiteral("2"));
  // The other controls lie on a page that scrolls when the screen cannot
  // hold the whole dialog; OK and Cancel stay in sight below it.
  scrollArea = new QScrollArea(this);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setWidgetResizable(false);
  page = new QWidget;
  page->setObjectName(QStringLiteral("page"));
  page->setFixedSize(kDialogSize.width(), kDialogSize.height() - kButtonStrip);
  scrollArea->setWidget(page);
  voiceGroup = AddGroup(1005, "语音选择");
  voiceList = new QComboBox(page);
  voiceList->setObjectName(QStringLiteral("1006"));
  auto* sample = new QLineEdit(page);
  sample->setObjectName(QStringLiteral("1007"));
  previewButton = new QPushButton(QStringLiteral("预听语音"), page);
  previewButton->setObjectName(QStringLiteral("1008"));
  const TrackBarGroup rate = AddTrackBarGroup(kRateGroup, {"语音速度", "慢", "正常", "快"});
  rateGroup = rate.group;
  rateTrackBar = rate.trackBar;
  const TrackBarGroup volume = AddTrackBarGroup(kVolumeGroup, {"语音音量", "低", nullptr, "高"});
  volumeGroup = volume.group;
  volumeTrackBar = volume.trackBar;
  sentenceSwitch = new QCheckBox(QStringLiteral("正在朗读的单词所在的句子使用蓝色字体"), page);
  sentenceSwitch->setObjectName(QStringLiteral("1018"));
  wordSwitch = new QCheckBox(QStringLiteral("正在朗读的单词使用红色字体"), page);
  wordSwitch->setObjectName(QStringLiteral("1019"));
  AddLabel(1032, "高亮范围");
  unitList = new QComboBox(page);
  unitList->setObjectName(QStringLiteral("1033"));
  // In the order of the stored values.
  unitList->addItem(QStringLiteral("分句（逗号处断开）"));
  unitList->addItem(QStringLiteral("整句"));
  QLabel* description = AddLabel(1028, "说明");
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  downloadButton = new QPushButton(QStringLiteral("下载语音引擎"), page);
  downloadButton->setObjectName(QStringLiteral("1029"));
  lexiconButton = new QPushButton(QStringLiteral("发音词典…"), page);
  lexiconButton->setObjectName(QStringLiteral("1030"));
  AddPracticeGroup();
  ConnectSignals();
}

CVoiceEngineSetDlg::~CVoiceEngineSetDlg() {
  if (speech.voice) speech.voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
}

CSxGroupBox* CVoiceEngineSetDlg::AddGroup(int id, const char* caption) {
  auto* group = new CSxGroupBox(Text(caption), page);
  group->setObjectName(QString::number(id));
  return group;
}

TrackBarGroup CVoiceEngineSetDlg::AddTrackBarGroup(const TrackBarGroupIds& ids,
                                                   const TrackBarGroupTexts& texts) {
  CSxGroupBox* group = AddGroup(ids.group, texts.caption);
  auto* bar = new QSlider(Qt::Horizontal, page);
  bar->setObjectName(QString::number(ids.trackBar));
  bar->setTickPosition(QSlider::TicksBothSides);
  AddLabel(ids.leftLabel, texts.leftLabel);
  if (ids.middleLabel && texts.middleLabel) AddLabel(ids.middleLabel, texts.middleLabel);
  AddLabel(ids.rightLabel, texts.rightLabel);
  return {group, bar};
}

void CVoiceEngineSetDlg::AddPracticeGroup() {
  practiceGroup = AddGroup(1020, "跟读练习");
  AddLabel(1021, "复读次数");
  repeatBox = AddSpinBox(1022, kRepeatRange.min, kRepeatRange.max, 1);
  AddLabel(1023, "跟读停顿");
  gapBox = AddSpinBox(1024, kGapRange.min, kGapRange.max, 10);
  gapBox->setSuffix(QStringLiteral(" %"));
  AddLabel(1025, "每遍读完后停顿，时长为这句朗读时长的百分比，供跟读");
  // The practice modes, a row of their own.
  pauseEachSwitch = new QCheckBox(Text("逐句停顿"), page);
  pauseEachSwitch->setObjectName(QStringLiteral("1041"));
  pauseEachSwitch->setToolTip(Text("每句读完（含复读）后等待，按“下一句”、Alt+→ 或空格继续"));
  AddLabel(1042, "每遍语速");
  ratesEdit = new QLineEdit(page);
  ratesEdit->setObjectName(QStringLiteral("1043"));
  ratesEdit->setPlaceholderText(Text("例如 -3,0,2"));
  ratesEdit->setToolTip(Text("每一遍的语速（-10 到 10），用逗号隔开；留空则每遍都用上面的语速"));
  dictationSwitch = new QCheckBox(Text("听写模式"), page);
  dictationSwitch->setObjectName(QStringLiteral("1044"));
  dictationSwitch->setToolTip(Text("句子读过之后才显示"));
}

QSpinBox* CVoiceEngineSetDlg::AddSpinBox(int id, int minimum, int maximum, int step) {
  auto* box = new QSpinBox(page);
  box->setObjectName(QString::number(id));
  box->setRange(minimum, maximum);
  box->setSingleStep(step);
  return box;
}

QLabel* CVoiceEngineSetDlg::AddLabel(int id, const char* text) {
  auto* label = new QLabel(Text(text), page);
  label->setObjectName(QString::number(id));
  return label;
}

QWidget* CVoiceEngineSetDlg::ControlById(int id) const {
  const QString name = QString::number(id);
  if (QWidget* onPage = page->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return onPage;
  return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void CVoiceEngineSetDlg::ConnectSignals() {
  // activated, not currentIndexChanged: only the user's choice applies a voice.
  connect(voiceList, &QComboBox::activated, this, &CVoiceEngineSetDlg::ApplySelectedVoice);
  connect(previewButton, &QPushButton::clicked, this, &CVoiceEngineSetDlg::OnPreview);
  connect(okButton, &QPushButton::clicked, this, &CVoiceEngineSetDlg::accept);
  connect(cancelButton, &QPushButton::clicked, this, &CVoiceEngineSetDlg::reject);
  connect(downloadButton, &QPushButton::clicked, this, &CVoiceEngineSetDlg::OpenDownloadPage);
  connect(lexiconButton, &QPushButton::clicked, this, [this] {
    if (openLexicon) openLexicon(this);
  });
}

int CVoiceEngineSetDlg::DoModal() {
  OnInitDialog();
  return exec();
}

// On a screen too small for it (a small one, or a large scale factor) the
// dialog is cut to the work area and its page scrolls.
bool CVoiceEngineSetDlg::OnInitDialog() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect full = screen ? screen->geometry() : QRect(0, 0, 800, 650);
  const QRect work = screen ? screen->availableGeometry() : full;
  const QSize frame = WindowFrame(this);
  QSize client = FittedClientSize(kDialogSize + frame, frame, work);
  // A page that scrolls up and down gets room for its scroll bar, so it
  // need not scroll sideways as well.
  if (client.height() < kDialogSize.height())
    client = FittedClientSize(kDialogSize + frame + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0),
                              frame, work);
  setFixedSize(client);
  // The vertical centring leaves 30 pixels more below the window than above it.
  const QPoint centred(full.x() + (full.width() - 800) / 2, full.y() + (full.height() - 650) / 2);
  move(KeptInside(centred, client + frame, work));
  show();
  raise();
  activateWindow();

  LayoutControls();
  lexiconButton->setEnabled(bool(openLexicon));

  rateTrackBar->setRange(-10, 10);
  rateTrackBar->setTickInterval(1);
  volumeTrackBar->setRange(0, 100);
  volumeTrackBar->setTickInterval(10);
  const std::string& path = SettingsPath();
  rateTrackBar->setValue(GetProfileInt(path, "voice", "Rate", 0));
  volumeTrackBar->setValue(GetProfileInt(path, "voice", "Volume", 100));

  page->findChild<QLineEdit*>(QStringLiteral("1007"))->setText(Text(kPreviewSample));
  sentenceSwitch->setChecked(GetProfileInt(path, "Set", "ColorSentence", 1) != 0);
  wordSwitch->setChecked(GetProfileInt(path, "Set", "ColorWord", 0) != 0);
  unitList->setCurrentIndex(static_cast<int>(ReadHighlightUnit(path)));
  repeatBox->setValue(ReadLearnRepeat(path));
  gapBox->setValue(ReadLearnGap(path));
  pauseEachSwitch->setChecked(ReadLearnPauseEach(path));
  ratesEdit->setText(QString::fromStdString(FormatPracticeRates(ReadLearnRates(path))));
  dictationSwitch->setChecked(ReadLearnDictation(path));

  if (chooseVoiceAtStart) chooseVoiceAtStart();
  if (speech.voice) speech.voice->GetVoice(&openingVoice_);
  FillVoiceList();
  return true;
}

// The page is laid out as the whole dialog at its template size; OK and
// Cancel keep their places from the dialog's own corner.
void CVoiceEngineSetDlg::LayoutControls() {
  const int h = voiceList->sizeHint().height();
  const QSize pageOf = kDialogSize;
  for (const DialogControlRect& r : VoiceEngineSetLayout(pageOf.width(), pageOf.height(), h)) {
    if (r.id == 1 || r.id == 2) continue;
    QWidget* control = ControlById(r.id);
    if (!control) continue;
    control->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A moved frame takes its caption again, without a repaint of its own.
    if (auto* group = qobject_cast<CSxGroupBox*>(control)) group->SetCaption(group->caption, false);
    if (r.id == 1005) page->findChild<QLabel*>(QStringLiteral("1028"))->setText(Text(kVoiceDescription));
  }
  PlaceButtons();
}

void CVoiceEngineSetDlg::PlaceButtons() {
  scrollArea->setGeometry(0, 0, width(), height() - kButtonStrip);
  for (const DialogControlRect& r : VoiceEngineSetLayout(width(), height(), voiceList->sizeHint().height()))
    if (r.id == 1 || r.id == 2) ControlById(r.id)->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CVoiceEngineSetDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceButtons();
}

void CVoiceEngineSetDlg::FillVoiceList() {
  voiceList->clear();
  std::vector<std::string> entries;     // sorted, as the list shows them
  std::vector<std::string> candidates;  // in enumeration order
  const int count = std::max(speech.GetVoiceCount(), 0);
  for (int i = 0; i < count; ++i) {
    std::u16string description;
    if (speech::Failed(speech.GetVoiceDescription(i, &description)) || description.empty()) continue;
    const std::string name = Utf16ToUtf8(description);
    const size_t at = SortedVoiceInsertIndex(entries, name);
    entries.insert(entries.begin() + at, name);
    voiceList->insertItem(static_cast<int>(at), QString::fromStdString(name));
    candidates.push_back(name);
  }
  const int selected = VoiceEntryToSelect(entries, candidates, ReadVoiceName(SettingsPath()));
  voiceList->setCurrentIndex(selected);
  ApplySelectedVoice();
}

// A refused voice leaves the engine on its previous voice and the list where
// the user put it.
void CVoiceEngineSetDlg::ApplySelectedVoice() {
  const int index = voiceList->currentIndex();
  if (index < 0) return;
  if (speech::Failed(speech.SetVoiceByName(Utf8ToUtf16(EntryText(voiceList, index)))))
    ShowNotice(this, Text(kVoiceRefusedMessage));
}

// Purge, speak, resume: a voice the workspace paused and then stopped is
// still paused, and would otherwise keep the preview to itself.
void CVoiceEngineSetDlg::OnPreview() {
  const QString text = page->findChild<QLineEdit*>(QStringLiteral("1007"))->text();
  if (text.isEmpty()) return;
  speech::SpVoice* voice = speech.voice.get();
  if (!voice) {
    ShowPreviewFailure(speech::E_FAIL);
    return;
  }
  voice->SetRate(rateTrackBar->value());
  voice->SetVolume(static_cast<uint16_t>(volumeTrackBar->value()));
  voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  const speech::HRESULT hr = voice->Speak(text.toStdU16String(), speech::SPF_ASYNC, nullptr);
  voice->Resume();
  if (speech::Failed(hr)) ShowPreviewFailure(hr);
}

void CVoiceEngineSetDlg::ShowPreviewFailure(speech::HRESULT hr) {
  const std::string reason = speech.voice              ? speech.voice->ResultMessage(hr)
                             : !speech.lastError.empty() ? speech.lastError
                                                         : speech::ResultMessage(hr);
  ShowNotice(this, QStringLiteral("无法预听：没有可用的语音或声音输出。\n\n详细信息：") +
                       QString::fromStdString(reason));
}

void CVoiceEngineSetDlg::SaveSettings() {
  const std::string& path = SettingsPath();
  const std::string stored = ReadVoiceName(path);
  const int index = voiceList->currentIndex();
  if (index >= 0 && EntryText(voiceList, index) != stored) {
    WriteVoiceName(path, EntryText(voiceList, index));
    speech.SetVoiceByName(Utf8ToUtf16(EntryText(voiceList, index)));
  }
  WriteRate(path, rateTrackBar->value());
  WriteVolume(path, volumeTrackBar->value());
  const int volume = GetProfileInt(path, "voice", "Volume", 100);
  const int rate = GetProfileInt(path, "voice", "Rate", 0);
  if (speech.voice) {
    speech.voice->SetVolume(static_cast<uint16_t>(volume));
    speech.voice->SetRate(rate);
  }
  WriteColorSentence(path, sentenceSwitch->isChecked() ? 1 : 0);
  WriteColorWord(path, wordSwitch->isChecked() ? 1 : 0);
  WriteHighlightUnit(path, unitList->currentIndex() == 1 ? HighlightUnit::WholeSentence : HighlightUnit::Clause);
  WriteLearnRepeat(path, repeatBox->value());
  WriteLearnGap(path, gapBox->value());
  WriteLearnPauseEach(path, pauseEachSwitch->isChecked());
  WriteLearnRates(path, ParsePracticeRates(ratesEdit->text().toStdString(), size_t(kRepeatRange.max)).value_or(std::vector<int>{}));
  WriteLearnDictation(path, dictationSwitch->isChecked());
}

// The voice the dialog opened with comes back first, so that a stored name
// that selects nothing (none stored, or no longer installed) still undoes
// the user's pick; then the stored name, rate and volume.
void CVoiceEngineSetDlg::RestoreSettings() {
  const std::string& path = SettingsPath();
  if (speech.voice && openingVoice_.data()) speech.voice->SetVoice(&openingVoice_);
  speech.SetVoiceByName(Utf8ToUtf16(ReadVoiceName(path)));
  const int volume = GetProfileInt(path, "voice", "Volume", 100);
  const int rate = GetProfileInt(path, "voice", "Rate", 0);
  if (!speech.voice) return;
  speech.voice->SetVolume(static_cast<uint16_t>(volume));
  speech.voice->SetRate(rate);
}

void CVoiceEngineSetDlg::OpenDownloadPage() {
  const std::string url = DownloadPageUrl(MakerSite(SettingsPath()));
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void CVoiceEngineSetDlg::accept() {
  // A list of rates that does not read is said, and the dialog stays open.
  if (!ParsePracticeRates(ratesEdit->text().toStdString(), size_t(kRepeatRange.max))) {
    ShowNotice(this, Text("每遍语速应是 -10 到 10 的整数，最多 5 个，用逗号隔开，例如 -3,0,2。"));
    ratesEdit->setFocus();
    return;
  }
  SaveSettings();
  QDialog::accept();
}

void CVoiceEngineSetDlg::reject() {
  RestoreSettings();
  QDialog::reject();
}

}  // namespace tovrin
