#include "workspace/document_read_job.h"

#include <sys/stat.h>

#include <QFile>

namespace tovrin {

CDocumentReadJob::CDocumentReadJob(const QString& path, QObject* parent)
    : QObject(parent), path_(path), worker_([this](std::stop_token stop) { Read(std::move(stop)); }) {}

CDocumentReadJob::~CDocumentReadJob() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

namespace {

// A pipe, a device or a socket may never give an end (or not even open),
// and a reading the window waits for must end: it opens only files.
bool IsSpecialFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

// The posted call is dropped with the job if the job goes first: the
// destructor has waited for the thread by then.
void CDocumentReadJob::Read(std::stop_token stop) {
  ReadControl control;
  control.stop = std::move(stop);
  control.progress = [this](double share) { permille_.store(int(share * 1000), std::memory_order_relaxed); };
  const std::string path = QFile::encodeName(path_).toStdString();
  if (IsSpecialFile(path))
    result_ = {std::nullopt, {DocumentFault::Unreadable, "not a regular file"}};
  else
    result_ = ReadDocumentFile(path, control);
  QMetaObject::invokeMethod(this, [this] { emit done(); }, Qt::QueuedConnection);
}

}  // namespace tovrin
