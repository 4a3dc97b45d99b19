// CLexiconDlg: the rules of the pronunciation dictionary, edited and tried.
#include "speech/lexicon_dlg.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/notice_box.h"
#include "core/text_codec.h"
#include "speech/lexicon_speech.h"
#include "speech/text2speech.h"
#include "text/lexicon_check.h"
#include "text/lexicon_csv.h"
#include "tovrin/user_files.h"

namespace tovrin {

namespace {

// Shows the dictionary's rules in a table, with fields below for editing one rule and trying it
// aloud. Selecting a row copies its rule into the fields; adding or changing reads the fields back
// through EditedRule and has the result checked. Adding, changing, deleting and importing each
// build a new rule set from rules_ and pass it to KeepRules, which asks the keeper first and only
// then replaces rules_ and refills the table. Row numbers are therefore indexes into rules_, and
// the two must stay in step.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QPushButton* AddButton(QWidget* parent, int id, const char* caption) {
  auto* button = new QPushButton(Text(caption), parent);
  button->setObjectName(QString::number(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
  // would then press one of them.
  button->setAutoDefault(false);
  return button;
}

const char* YesNo(bool on) { return on ? "是" : "否"; }

// Qt separates the filters of a file dialog with two semicolons.
constexpr const char* kCsvFilter = "CSV 文件 (*.csv);;所有文件 (*)";

}  // namespace

// Builds the widgets, lays them out, fills the table and only then connects the signals. A given
// word is put in trimmed, but no row is selected for it, so changing and deleting start disabled.
CLexiconDlg::CLexiconDlg(CText2Speech& speech, std::vector<LexiconRule> rules, Keep keep, const QString& word,
                         QWidget* parent)
    : QDialog(parent), speech_(speech), rules_(std::move(rules)), keep_(std::move(keep)) {
  setObjectName(QStringLiteral("140"));
  setWindowTitle(Text("发音词典"));
  setModal(true);
  ruleList = new QTableWidget(0, 4, this);
  ruleList->setObjectName(QStringLiteral("1101"));
  ruleList->setHorizontalHeaderLabels(
      {Text("单词或短语"), Text("读法"), Text("整词"), Text("区分大小写")});
  ruleList->setSelectionBehavior(QAbstractItemView::SelectRows);
  ruleList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are read-only: an edit made in the table would reach neither the rule checks nor the
  // keeper.
  ruleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ruleList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ruleList->verticalHeader()->hide();
  wordEdit = new QLineEdit(word.trimmed(), this);
  wordEdit->setObjectName(QStringLiteral("1102"));
  sayEdit = new QLineEdit(this);
  sayEdit->setObjectName(QStringLiteral("1103"));
  sayEdit->setPlaceholderText(Text("拼读，如 win；或 eSpeak 音标，如 [[w'In]]"));
  wholeWordCheck = new QCheckBox(Text("整词"), this);
  wholeWordCheck->setObjectName(QStringLiteral("1104"));
  wholeWordCheck->setChecked(true);
  matchCaseCheck = new QCheckBox(Text("区分大小写"), this);
  matchCaseCheck->setObjectName(QStringLiteral("1105"));
  addButton = AddButton(this, 1106, "添加");
  changeButton = AddButton(this, 1107, "修改");
  deleteButton = AddButton(this, 1108, "删除");
  listenButton = AddButton(this, 1109, "试听");
  importButton = AddButton(this, 1110, "导入…");
  exportButton = AddButton(this, 1111, "导出…");
  closeButton = AddButton(this, 2, "关闭");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(Text("单词或短语："), this), 0, 0);
  fields->addWidget(wordEdit, 0, 1, 1, 3);
  fields->addWidget(new QLabel(Text("读法："), this), 1, 0);
  fields->addWidget(sayEdit, 1, 1, 1, 3);
  fields->addWidget(wholeWordCheck, 2, 1);
  fields->addWidget(matchCaseCheck, 2, 2);
  auto* edits = new QHBoxLayout;
  for (QPushButton* b : {addButton, changeButton, deleteButton, listenButton}) edits->addWidget(b);
  edits->addStretch();
  auto* files = new QHBoxLayout;
  files->addWidget(importButton);
  files->addWidget(exportButton);
  files->addStretch();
  files->addWidget(closeButton);
  auto* page = new QVBoxLayout(this);
  page->addWidget(ruleList);
  page->addLayout(fields);
  page->addLayout(edits);
  page->addLayout(files);
  resize(560, 440);
  // Filling comes before connecting, so no handler runs on a half-built dialog. UpdateButtons
  // comes last because it reads the table and the reading field and sets the state of several
  // buttons.
  FillList();
  ConnectSignals();
  UpdateButtons();
}

// A rule still being heard is cut off with the dialog.
CLexiconDlg::~CLexiconDlg() {
  if (speech_.voice) speech_.voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
}

void CLexiconDlg::ConnectSignals() {
  connect(ruleList, &QTableWidget::itemSelectionChanged, this, &CLexiconDlg::ShowSelected);
  connect(wordEdit, &QLineEdit::textChanged, this, &CLexiconDlg::UpdateButtons);
  connect(sayEdit, &QLineEdit::textChanged, this, &CLexiconDlg::UpdateButtons);
  connect(addButton, &QPushButton::clicked, this, &CLexiconDlg::OnAdd);
  connect(changeButton, &QPushButton::clicked, this, &CLexiconDlg::OnChange);
  connect(deleteButton, &QPushButton::clicked, this, &CLexiconDlg::OnDelete);
  connect(listenButton, &QPushButton::clicked, this, &CLexiconDlg::OnListen);
  connect(importButton, &QPushButton::clicked, this, &CLexiconDlg::OnImport);
  connect(exportButton, &QPushButton::clicked, this, &CLexiconDlg::OnExport);
  // Closing has nothing to save, since each accepted change has already gone to the keeper.
  connect(closeButton, &QPushButton::clicked, this, &CLexiconDlg::accept);
}

void CLexiconDlg::FillList() {
  // Keeps itemSelectionChanged silent while rows come and go; otherwise ShowSelected could
  // overwrite the fields halfway through. KeepRules calls ShowSelected itself once the table is
  // complete.
  const QSignalBlocker quiet(ruleList);
  ruleList->setRowCount(int(rules_.size()));
  for (int row = 0; row < int(rules_.size()); ++row) {
    const LexiconRule& r = rules_[size_t(row)];
    const QString cells[] = {Text(r.word), Text(r.say), Text(YesNo(r.wholeWord)), Text(YesNo(r.matchCase))};
    // The table owns the new items and deletes those they replace.
    for (int column = 0; column < 4; ++column) ruleList->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

// Gives the row of the selected rule, or -1 when none is selected. Selection is by whole single
// rows, so the first selected item is enough to tell the row.
int CLexiconDlg::SelectedRow() const {
  const QList<QTableWidgetItem*> items = ruleList->selectedItems();
  return items.isEmpty() ? -1 : items.front()->row();
}

// Copies the selected rule into the fields. With no selection the fields keep what was typed, so
// clearing the selection loses no input.
void CLexiconDlg::ShowSelected() {
  const int row = SelectedRow();
  if (row >= 0 && row < int(rules_.size())) {
    const LexiconRule& r = rules_[size_t(row)];
    wordEdit->setText(Text(r.word));
    sayEdit->setText(Text(r.say));
    wholeWordCheck->setChecked(r.wholeWord);
    matchCaseCheck->setChecked(r.matchCase);
  }
  // Needed even though setText can trigger the same update: textChanged is not emitted when the
  // text stays the same, nor when nothing is selected.
  UpdateButtons();
}

void CLexiconDlg::UpdateButtons() {
  const bool selected = SelectedRow() >= 0;
  changeButton->setEnabled(selected);
  deleteButton->setEnabled(selected);
  // A reading of white space alone counts as empty. The word is not looked at here; OnListen
  // checks the whole rule.
  listenButton->setEnabled(listeningAllowed_ && !sayEdit->text().trimmed().isEmpty());
  exportButton->setEnabled(!rules_.empty());
}

void CLexiconDlg::AllowListening(bool allowed) {
  listeningAllowed_ = allowed;
  UpdateButtons();
}

LexiconRule CLexiconDlg::EditedRule() const {
  return TidiedRule({wordEdit->text().toStdString(), sayEdit->text().toStdString(), wholeWordCheck->isChecked(),
                     matchCaseCheck->isChecked()});
}

// Gives the engine whose limits a rule is checked against, or no value when there is no voice. It
// is asked anew for each check, so a change of voice counts from the next one.
std::optional<EngineKind> CLexiconDlg::VoiceEngine() const {
  if (!speech_.voice) return std::nullopt;
  return VoiceEngineKind(*speech_.voice);
}

void CLexiconDlg::Tell(const std::string& message) { ShowNotice(this, Text(message)); }

// The one way by which rules_ changes after construction. The keeper is asked before anything is
// touched, so a refusal leaves rules_, the table and the fields as they were. Without a keeper the
// new set is simply accepted.
bool CLexiconDlg::KeepRules(std::vector<LexiconRule> rules, int selectRow) {
  std::string error;
  if (keep_ && !keep_(rules, &error)) {
    Tell("发音词典没有保存：" + error);
    return false;
  }
  rules_ = std::move(rules);
  FillList();
  // A row outside the list, such as the -1 an import passes, clears the selection.
  if (selectRow >= 0 && selectRow < int(rules_.size())) ruleList->selectRow(selectRow);
  else ruleList->clearSelection();
  // The fields show the rule now selected, also when the row number stayed.
  ShowSelected();
  return true;
}

void CLexiconDlg::OnAdd() {
  const LexiconRule rule = EditedRule();
  // The rule is checked against the present list, and a problem leaves the fields as typed, ready
  // to be corrected.
  if (const std::optional<std::string> problem = NewRuleProblem(rule, rules_, VoiceEngine())) {
    Tell(*problem);
    return;
  }
  std::vector<LexiconRule> rules = rules_;
  rules.push_back(rule);
  // The old count is the index of the appended rule: with three rules kept, the new one is row 3.
  // rules_ itself is not moved from, so its size still holds here.
  KeepRules(std::move(rules), int(rules_.size()));
}

void CLexiconDlg::OnChange() {
  const int row = SelectedRow();
  if (row < 0) return;
  const LexiconRule rule = EditedRule();
  // The rule being replaced is left out of the check, so the edited one is not held against its
  // own former self.
  std::vector<LexiconRule> others = rules_;
  others.erase(others.begin() + row);
  if (const std::optional<std::string> problem = NewRuleProblem(rule, others, VoiceEngine())) {
    Tell(*problem);
    return;
  }
  std::vector<LexiconRule> rules = rules_;
  rules[size_t(row)] = rule;
  KeepRules(std::move(rules), row);
}

void CLexiconDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  std::vector<LexiconRule> rules = rules_;
  rules.erase(rules.begin() + row);
  KeepRules(std::move(rules), std::min(row, int(rules.size()) - 1));
}

// The word of the fields read through that rule alone: what a reading
// will make of it.
void CLexiconDlg::OnListen() {
  // The method is public and can be called without the button, so the disabled button alone would
  // not keep it from cutting into a reading.
  if (!listeningAllowed_) return;
  const LexiconRule rule = EditedRule();
  // Only the rule itself is checked, not the list, so a rule already kept can be heard too.
  if (const std::optional<std::string> problem = RuleProblem(rule, VoiceEngine())) {
    Tell(*problem);
    return;
  }
  speech::SpVoice* voice = speech_.voice.get();
  if (!voice) {
    Tell("没有可用的语音，无法试听。");
    return;
  }
  const Lexicon one(std::vector<LexiconRule>{rule});
  // Empty text with the purge flag drops an earlier trial, so that this one does not queue behind
  // it. Resume follows because a paused voice would stay silent.
  voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  voice->Resume();
  const speech::HRESULT hr = LexiconSpeech().Speak(*voice, &one, Utf8ToUtf16(rule.word),
                                                   speech::SPF_ASYNC | speech::SPF_IS_NOT_XML, nullptr);
  if (speech::Failed(hr)) Tell("试听失败：" + voice->ResultMessage(hr));
}

void CLexiconDlg::ImportFrom(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Tell("无法打开文件“" + path.toStdString() + "”：" + file.errorString().toStdString());
    return;
  }
  const QByteArray bytes = file.readAll();
  // The size is passed along, so a zero byte in the file does not cut the text short. Present
  // rules go in as well, so the imported ones are judged beside them.
  const LexiconImport imported = ReadLexiconCsv(std::string_view(bytes.constData(), size_t(bytes.size())), rules_,
                                                VoiceEngine());
  std::string report;
  if (!imported.rules.empty()) {
    std::vector<LexiconRule> rules = rules_;
    rules.insert(rules.end(), imported.rules.begin(), imported.rules.end());
    // All imported rules go to the keeper in one call, so they are taken or refused together. On
    // refusal KeepRules has already shown the reason, and no report follows.
    if (!KeepRules(std::move(rules), -1)) return;
    report = "导入了 " + std::to_string(imported.rules.size()) + " 条规则。";
  } else {
    report = "没有导入任何规则。";
  }
  // Problems are listed after either outcome, one to a line, so rows left out are told even when
  // others came in.
  for (const std::string& problem : imported.problems) report += "\n" + problem;
  Tell(report);
}

// Writes the rules as kept, not what stands unsaved in the fields. Success shows no message; a
// failure names the path and the reason.
void CLexiconDlg::ExportTo(const QString& path) {
  std::string reason;
  if (!speech::WriteUserFile(path.toStdString(), WriteLexiconCsv(rules_), &reason))
    Tell("导出失败（" + path.toStdString() + "）：" + reason);
}

void CLexiconDlg::OnImport() {
  const QString path = QFileDialog::getOpenFileName(this, Text("导入发音词典"), QString(), Text(kCsvFilter));
  // An empty path means the file dialog was cancelled.
  if (!path.isEmpty()) ImportFrom(path);
}

void CLexiconDlg::OnExport() {
  const QString path =
      QFileDialog::getSaveFileName(this, Text("导出发音词典"), Text("发音词典.csv"), Text(kCsvFilter));
  if (!path.isEmpty()) ExportTo(path);
}

}  // namespace tovrin
