#pragma once
// One file read as a document on a thread of its own, so the window stays
// responsive while a long PDF is read: the share done can be asked at any
// time, the reading can be stopped, and `done` comes on the thread that
// made the job once the result is there (also when it was stopped: then
// with DocumentFault::Cancelled). Only files and folders are read: a pipe,
// a device or a socket is Unreadable, since its reading might never end.
//
// Destroying the job stops the reading and waits for its thread; the
// readers look at the stop request often, so that wait is short.

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

#include "documents/open_document.h"

namespace tovrin {

class CDocumentReadJob : public QObject {
  Q_OBJECT
 public:
  CDocumentReadJob(const QString& path, QObject* parent);
  ~CDocumentReadJob() override;

  const QString& path() const { return path_; }
  // 0 to 1, rising.
  double share() const { return permille_.load(std::memory_order_relaxed) / 1000.0; }
  void Cancel() { worker_.request_stop(); }
  // After `done`: the document or why there is none.
  DocumentResult TakeResult() { return std::move(result_); }

 signals:
  void done();

 private:
  void Read(std::stop_token stop);

  QString path_;
  std::atomic<int> permille_{0};
  DocumentResult result_;  // written by the worker before it posts `done`
  std::jthread worker_;    // last: it starts once the rest is there
};

}  // namespace tovrin
