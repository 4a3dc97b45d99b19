// CDocumentOpener: the request, the reading's progress, and what comes in.
#include "workspace/document_opener.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCharFormat>
#include <QTextEdit>

#include "controls/notice_box.h"
#include "documents/document_fault.h"
#include "workspace/chapter_dlg.h"
#include "workspace/document_read_job.h"
#include "workspace/open_document_dlg.h"
#include "workspace/read_progress_dlg.h"

namespace tovrin {
namespace {

constexpr int kPollMs = 50;
// How often a document that waits for another window to close looks again.
constexpr int kWaitForModalMs = 100;

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

CDocumentOpener::CDocumentOpener(QTextEdit* textBox, QWidget* owner) : textBox_(textBox), owner_(owner) {
  progressDelay_.setSingleShot(true);
  // A coarse timer may fire up to 5 % early.
  progressDelay_.setTimerType(Qt::PreciseTimer);
  progressDelay_.setInterval(kProgressDelayMs);
  connect(&progressDelay_, &QTimer::timeout, this, &CDocumentOpener::ShowProgress);
  progressPoll_.setInterval(kPollMs);
  connect(&progressPoll_, &QTimer::timeout, this, [this] {
    if (progress_ && job_) progress_->SetShare(job_->share());
  });
}

CDocumentOpener::~CDocumentOpener() {
  delete progress_;
  delete job_;  // stops it and waits; jobs replaced earlier go with the children
}

void CDocumentOpener::ChooseAndOpen() {
  COpenDocumentDlg dialog(owner_, lastFolder_);
  if (const std::optional<QString> path = dialog.Choose()) OpenFile(*path);
}

void CDocumentOpener::OpenFile(const QString& path) {
  emit stopReadingAloud();
  if (job_) job_->Cancel();  // its result is dropped when it comes
  pending_.reset();
  CloseProgress();
  job_ = new CDocumentReadJob(path, this);
  connect(job_, &CDocumentReadJob::done, this, [this, job = job_] { OnRead(job); });
  progressDelay_.start();
}

void CDocumentOpener::ShowProgress() {
  if (!job_ || progress_) return;
  progress_ = new CReadProgressDlg(FileName(job_->path()), owner_);
  connect(progress_, &CReadProgressDlg::cancelled, this, [this] {
    if (job_) job_->Cancel();
  });
  progress_->SetShare(job_->share());
  progress_->show();
  progressPoll_.start();
}

// Later: the dialog may be the one whose signal is being handled.
void CDocumentOpener::CloseProgress() {
  progressDelay_.stop();
  progressPoll_.stop();
  if (!progress_) return;
  progress_->hide();
  progress_->deleteLater();
  progress_ = nullptr;
}

void CDocumentOpener::OnRead(CDocumentReadJob* job) {
  job->deleteLater();
  if (job != job_) return;  // replaced by a newer request
  job_ = nullptr;
  CloseProgress();
  DocumentResult result = job->TakeResult();
  if (!result) {
    if (result.error.fault != DocumentFault::Cancelled)
      ShowNotice(owner_,
                 QString::fromStdString(DocumentErrorMessage(result.error, FileName(job->path()).toStdString())),
                 QMessageBox::Warning);
    emit finished();
    return;
  }
  pending_ = PendingDocument{std::move(*result.document), job->path()};
  TakeWhenFree();
}

// A dialog that is open (the title dialog of "保存", a question) works on the
// box's text as it is: the document waits until it is closed.
void CDocumentOpener::TakeWhenFree() {
  if (!pending_) return;
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(kWaitForModalMs, this, &CDocumentOpener::TakeWhenFree);
    return;
  }
  const PendingDocument taken = std::move(*pending_);
  pending_.reset();
  Take(taken.document, taken.path);
  emit finished();
}

void CDocumentOpener::Take(const Document& document, const QString& path) {
  lastFolder_ = QFileInfo(path).absolutePath();
  const std::optional<std::size_t> chapter = ChooseChapter(document);
  if (!chapter) return;
  emit stopReadingAloud();
  if (mayReplace_ && !mayReplace_()) return;
  emit aboutToReplaceText();
  PutInTextBox(document, *chapter);
  emit opened(QString::fromStdString(ProposedTitle(document, *chapter)));
}

std::optional<std::size_t> CDocumentOpener::ChooseChapter(const Document& document) {
  if (document.chapters.size() == 1) return 0;
  QStringList titles;
  for (const DocumentChapter& chapter : document.chapters) titles << QString::fromStdString(chapter.title);
  CChapterDlg dialog(QString::fromStdString(document.title), titles, owner_);
  const std::optional<int> chosen = dialog.Choose();
  if (!chosen) return std::nullopt;
  return static_cast<std::size_t>(*chosen);
}

// Plain text: nothing of the format at the caret carries over.
void CDocumentOpener::PutInTextBox(const Document& document, std::size_t chapter) {
  textBox_->setCurrentCharFormat(QTextCharFormat());
  textBox_->setPlainText(QString::fromStdString(document.chapters[chapter].text));
  textBox_->moveCursor(QTextCursor::Start);
  textBox_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovrin
