#pragma once
// Opening a file into the text box: "打开", Ctrl+O, "打开文件…", a file
// dropped on the text box, a file named at start or by a later start.
//
// The file is read off the UI thread; a reading that takes longer than
// kProgressDelayMs shows its progress with "取消". A newer request takes the
// place of one still being read. Any reading aloud stops first. A file
// that cannot be read is told in a message that names it and the reason,
// and the box keeps its text. A book of several chapters asks which
// chapter to open. Before the box's text is replaced it asks whether the
// text may go (the edit guard's question); the document's text then comes
// in as plain text, paragraphs apart, the caret at its start.
//
// Its narrow view of the workspace: the text box it fills, the question
// before the text goes (set by the workspace), and the window that owns
// its dialogs. What happens around it goes out as signals.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

#include "documents/document.h"

class QTextEdit;
class QWidget;

namespace tovrin {

class CDocumentReadJob;
class CReadProgressDlg;

class CDocumentOpener : public QObject {
  Q_OBJECT
 public:
  static constexpr int kProgressDelayMs = 300;

  CDocumentOpener(QTextEdit* textBox, QWidget* owner);
  // A reading still going is stopped and waited for.
  ~CDocumentOpener() override;

  // Asked before the box's text is replaced; false keeps it. Unset: it may go.
  void SetMayReplaceText(std::function<bool()> mayReplace) { mayReplace_ = std::move(mayReplace); }

  // The open dialog, then OpenFile with the chosen file.
  void ChooseAndOpen();
  // Starts reading the file; the rest follows when it is read.
  void OpenFile(const QString& path);
  // A file is being read, or its text waits to come in.
  bool busy() const { return job_ || pending_; }

 signals:
  // Before a file is read and again before its text comes in.
  void stopReadingAloud();
  // The question was answered yes: the box's text is about to be replaced.
  void aboutToReplaceText();
  // The box holds the document's text now; "保存" proposes this title.
  void opened(const QString& proposedTitle);
  // The request is over: opened, refused, cancelled or failed.
  void finished();

 private:
  struct PendingDocument {
    Document document;
    QString path;
  };

  void OnRead(CDocumentReadJob* job);
  void ShowProgress();
  void CloseProgress();
  void TakeWhenFree();
  void Take(const Document& document, const QString& path);
  // The chapter to open; nothing when the user chose none.
  std::optional<std::size_t> ChooseChapter(const Document& document);
  void PutInTextBox(const Document& document, std::size_t chapter);

  QTextEdit* textBox_;
  QWidget* owner_;
  std::function<bool()> mayReplace_;
  CDocumentReadJob* job_ = nullptr;  // the request being read; a child
  CReadProgressDlg* progress_ = nullptr;
  std::optional<PendingDocument> pending_;  // read, waiting for other dialogs to close
  QTimer progressDelay_;
  QTimer progressPoll_;
  // The folder of the file last opened, where the open dialog starts.
  QString lastFolder_;
};

}  // namespace tovrin
