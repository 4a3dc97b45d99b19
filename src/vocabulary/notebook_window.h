#pragma once
// CNotebookWindow: the vocabulary notebook (生词本), a window of its own: the
// words newest first, each with the sentences it was added from under it.
// "朗读单词" and "朗读例句" ask for the word or the sentence to be heard,
// "跳到例句" (or a double-click on a sentence) for its place in its article,
// "删除" deletes the entry or the one sentence picked, "导出" asks for the
// Anki export. What is asked for goes out as signals.
//
// Its narrow view: the notebook's store, which it reads and deletes from.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "library/vocabulary_store.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovrin {

class CNotebookWindow : public QDialog {
  Q_OBJECT
 public:
  CNotebookWindow(CVocabularyStore& store, QWidget* parent);

  // Reads the store anew; the pick stays on the same entry when it is still
  // there.
  void Refresh();
  const std::vector<VocabularyEntry>& entries() const { return entries_; }

  // What the buttons act on: the entry picked, and the sentence picked or,
  // for an entry, its newest.
  const VocabularyEntry* PickedEntry() const;
  const VocabularySentence* PickedSentence() const;

  void OnPlayWord();
  void OnPlaySentence();
  void OnJump();
  void OnDelete();

  QTreeWidget* list;
  QPushButton* playWordButton;
  QPushButton* playSentenceButton;
  QPushButton* jumpButton;
  QPushButton* deleteButton;
  QPushButton* exportButton;
  QLabel* status;

 signals:
  void playRequested(const QString& text);
  void jumpRequested(const QString& title, int position, const QString& sentence);
  void exportRequested();

 private:
  void Fill();
  void ShowPickState();
  // The entry's index and the sentence's (nothing for the entry's own row).
  std::optional<std::pair<size_t, std::optional<size_t>>> Pick() const;

  CVocabularyStore& store_;
  std::vector<VocabularyEntry> entries_;
};

}  // namespace tovrin
