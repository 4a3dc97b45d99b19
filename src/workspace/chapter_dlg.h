#pragma once
// CChapterDlg: a book of several chapters is opened one chapter at a time;
// this dialog lists them in reading order and asks which one. The first is
// chosen to begin with; Enter or a double click opens the chosen one, Esc
// or "取消" none.

#include <QDialog>
#include <QStringList>

#include <optional>

class CButtonXP;
class QLabel;
class QListWidget;

namespace tovrin {

class CChapterDlg : public QDialog {
  Q_OBJECT
 public:
  CChapterDlg(const QString& book, const QStringList& chapters, QWidget* parent);
  // The chosen chapter's index; nothing when the user cancelled.
  std::optional<int> Choose();

  QListWidget* list;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* label_;
  CButtonXP* okButton_;
  CButtonXP* cancelButton_;
};

}  // namespace tovrin
