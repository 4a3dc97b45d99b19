// CNotebookWindow: the list of the notebook and its buttons.
#include "vocabulary/notebook_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/notice_box.h"

namespace tovrin {
namespace {

// Shows the notebook as a two-level tree, entries with their sentences beneath, and acts on the
// current row. Rows hold indexes into entries_ rather than data of their own, and Pick turns the
// current row back into those indexes for the buttons and handlers. The tree and entries_ must
// therefore change together: Refresh replaces the vector and calls Fill at once. A deletion goes
// to the store first and reaches the list through another Refresh.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kSentenceRole = Qt::UserRole + 1;  // -1 on an entry's own row

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
  // one of them, such as the delete button.
  button->setAutoDefault(false);
  return button;
}

// Takes seconds since the epoch and shows them in local time.
QString DateText(int64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

CNotebookWindow::CNotebookWindow(CVocabularyStore& store, QWidget* parent)
    : QDialog(parent),
      list(new QTreeWidget(this)),
      playWordButton(MakeButton(this, "NotebookPlayWord", "朗读单词")),
      playSentenceButton(MakeButton(this, "NotebookPlaySentence", "朗读例句")),
      jumpButton(MakeButton(this, "NotebookJump", "跳到例句")),
      deleteButton(MakeButton(this, "NotebookDelete", "删除")),
      exportButton(MakeButton(this, "NotebookExport", "导出")),
      status(new QLabel(this)),
      store_(store) {
  setObjectName(QStringLiteral("Notebook"));
  setWindowTitle(QStringLiteral("生词本"));
  setModal(false);
  list->setObjectName(QStringLiteral("NotebookList"));
  list->setHeaderLabels(
      {QStringLiteral("单词 / 例句"), QStringLiteral("原形"), QStringLiteral("文章"), QStringLiteral("加入日期")});
  // The text column takes the spare width. Stretching of the last section, on by default in a
  // tree's header, is turned off so the date column does not compete for it.
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->header()->setStretchLastSection(false);
  status->setObjectName(QStringLiteral("NotebookStatus"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {playWordButton, playSentenceButton, jumpButton, deleteButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(exportButton);
  auto* column = new QVBoxLayout(this);
  column->addWidget(list, 1);
  column->addWidget(status);
  column->addLayout(buttons);
  resize(720, 480);
  connect(playWordButton, &QPushButton::clicked, this, &CNotebookWindow::OnPlayWord);
  connect(playSentenceButton, &QPushButton::clicked, this, &CNotebookWindow::OnPlaySentence);
  connect(jumpButton, &QPushButton::clicked, this, &CNotebookWindow::OnJump);
  connect(deleteButton, &QPushButton::clicked, this, &CNotebookWindow::OnDelete);
  connect(exportButton, &QPushButton::clicked, this, &CNotebookWindow::exportRequested);
  connect(list, &QTreeWidget::currentItemChanged, this, &CNotebookWindow::ShowPickState);
  // A row with a parent is a sentence. Double-clicking an entry's own row does not jump, although
  // the jump button does work there.
  connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item && item->parent()) OnJump();
  });
}

void CNotebookWindow::Refresh() {
  const auto before = Pick();
  // The id is remembered instead of the index, since entries added or deleted in the meantime
  // shift the indexes.
  const int64_t pickedId = before ? entries_[before->first].id : 0;
  // Read into a local vector first, so a failed read leaves the old list and entries_ intact and
  // still matching.
  std::vector<VocabularyEntry> read;
  if (!store_.GetEntries(read)) {
    status->setText(QStringLiteral("无法读取生词本：") + QString::fromStdString(store_.lastError()));
    return;
  }
  entries_ = std::move(read);
  Fill();
  // Fill adds top-level rows in the order of entries_, so row i is entry i. A picked sentence is
  // not restored; the pick moves to its entry's row.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (entries_[size_t(i)].id == pickedId) list->setCurrentItem(list->topLevelItem(i));
  // Reached without a current row when nothing was picked or the picked entry is gone, for example
  // after its deletion.
  if (!list->currentItem() && list->topLevelItemCount()) list->setCurrentItem(list->topLevelItem(0));
  status->setText(QStringLiteral("共 %1 个单词").arg(entries_.size()));
  // Called directly because an empty notebook selects no row here, yet its buttons must still be
  // turned off.
  ShowPickState();
}

void CNotebookWindow::Fill() {
  list->clear();
  for (size_t e = 0; e < entries_.size(); ++e) {
    const VocabularyEntry& entry = entries_[e];
    auto* item = new QTreeWidgetItem({QString::fromStdString(entry.word), QString::fromStdString(entry.baseForm),
                                      QString(), DateText(entry.added())});
    // The index is stored as an unsigned 64-bit value, the type Pick reads back with toULongLong.
    item->setData(0, kEntryRole, qulonglong(e));
    item->setData(0, kSentenceRole, -1);
    for (size_t s = 0; s < entry.sentences.size(); ++s) {
      const VocabularySentence& sentence = entry.sentences[s];
      auto* child = new QTreeWidgetItem({QString::fromStdString(sentence.sentence), QString(),
                                         QString::fromStdString(sentence.title), DateText(sentence.added)});
      child->setToolTip(0, child->text(0));
      child->setData(0, kEntryRole, qulonglong(e));
      child->setData(0, kSentenceRole, int(s));
      item->addChild(child);
    }
    list->addTopLevelItem(item);
  }
  list->expandAll();
}

std::optional<std::pair<size_t, std::optional<size_t>>> CNotebookWindow::Pick() const {
  const QTreeWidgetItem* item = list->currentItem();
  if (!item) return std::nullopt;
  // The own row of entry 2 gives (2, nothing); the row of its second sentence gives (2, 1).
  const size_t entry = item->data(0, kEntryRole).toULongLong();
  const int sentence = item->data(0, kSentenceRole).toInt();
  if (entry >= entries_.size()) return std::nullopt;
  return std::make_pair(entry, sentence < 0 ? std::nullopt : std::optional<size_t>(size_t(sentence)));
}

// The pointer leads into entries_ and is valid until the next successful Refresh.
const VocabularyEntry* CNotebookWindow::PickedEntry() const {
  const auto pick = Pick();
  return pick ? &entries_[pick->first] : nullptr;
}

const VocabularySentence* CNotebookWindow::PickedSentence() const {
  const auto pick = Pick();
  if (!pick) return nullptr;
  const VocabularyEntry& entry = entries_[pick->first];
  // An entry's own row falls back to sentence 0. The range check then gives null for an entry
  // without sentences.
  const size_t s = pick->second.value_or(0);
  return s < entry.sentences.size() ? &entry.sentences[s] : nullptr;
}

void CNotebookWindow::ShowPickState() {
  const bool entry = PickedEntry() != nullptr;
  const VocabularySentence* sentence = PickedSentence();
  playWordButton->setEnabled(entry);
  // A sentence can be present with no text, so having one is not enough to enable playing or
  // jumping.
  playSentenceButton->setEnabled(sentence && !sentence->sentence.empty());
  jumpButton->setEnabled(sentence && !sentence->sentence.empty());
  deleteButton->setEnabled(entry);
  exportButton->setEnabled(!entries_.empty());
}

void CNotebookWindow::OnPlayWord() {
  if (const VocabularyEntry* entry = PickedEntry()) emit playRequested(QString::fromStdString(entry->word));
}

void CNotebookWindow::OnPlaySentence() {
  if (const VocabularySentence* sentence = PickedSentence())
    emit playRequested(QString::fromStdString(sentence->sentence));
}

void CNotebookWindow::OnJump() {
  if (const VocabularySentence* sentence = PickedSentence())
    emit jumpRequested(QString::fromStdString(sentence->title), sentence->position,
                       QString::fromStdString(sentence->sentence));
}

void CNotebookWindow::OnDelete() {
  const auto pick = Pick();
  if (!pick) return;
  const VocabularyEntry& entry = entries_[pick->first];
  // A single sentence is deleted on its own while others remain. With three sentences, picking one
  // removes that one; if the entry has just one, the whole entry goes and the question names the
  // word instead.
  const bool oneSentence = pick->second && entry.sentences.size() > 1;
  const QString question = oneSentence ? QStringLiteral("您确定要删除这个例句吗？")
                                       : QStringLiteral("您确定要删除“%1”吗？").arg(QString::fromStdString(entry.word));
  if (!AskYesNo(this, question)) return;
  const bool done =
      oneSentence ? store_.DeleteSentence(entry.sentences[*pick->second].id) : store_.DeleteEntry(entry.id);
  if (!done) {
    ShowNotice(this, QStringLiteral("无法删除。\n\n详细信息：") + QString::fromStdString(store_.lastError()));
    return;
  }
  // This replaces entries_, so the entry reference above must not be used after it.
  Refresh();
}

}  // namespace tovrin
