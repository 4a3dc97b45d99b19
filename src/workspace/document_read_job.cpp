#include "workspace/document_read_job.h"

#include <QFile>

namespace tovrin {

CDocumentReadJob::CDocumentReadJob(const QString& path, QObject* parent)
    : QObject(parent), path_(path), worker_([this](std::stop_token stop) { Read(std::move(stop)); }) {}

CDocumentReadJob::~CDocumentReadJob() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

// The posted call is dropped with the job if the job goes first: the
// destructor has waited for the thread by then.
void CDocumentReadJob::Read(std::stop_token stop) {
  ReadControl control;
  control.stop = std::move(stop);
  control.progress = [this](double share) { permille_.store(int(share * 1000), std::memory_order_relaxed); };
  result_ = ReadDocumentFile(QFile::encodeName(path_).toStdString(), control);
  QMetaObject::invokeMethod(this, [this] { emit done(); }, Qt::QueuedConnection);
}

}  // namespace tovrin
