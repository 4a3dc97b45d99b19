#pragma once
// One program per library: the start that claims a library (its database
// file) holds a lock file beside it and listens on a local socket there; a
// later start on the same library hands its arguments to it (see
// InstanceMessage) and ends, and the first raises its window. Another
// library (another TOVRIN_HOME or data folder) runs a program of its own.
// A lock left by a program that died is taken over: QLockFile sees that its
// process is gone. The socket takes connections of this user only.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/instance_message.h"

class QLocalServer;
class QLocalSocket;

namespace tovrin {

class CSingleInstance : public QObject {
  Q_OBJECT
 public:
  // runtimeFolder: where the socket goes when the database's path is too
  // long for one beside it.
  CSingleInstance(const QString& databasePath, const QString& runtimeFolder);
  ~CSingleInstance() override;

  // True when this start holds the library from now on and listens for
  // later starts; false when a running program holds it.
  bool Claim();
  // Gives the message to the program holding the library, trying for up to
  // timeoutMs while it may still be starting; true once it has taken it.
  bool HandOver(const InstanceMessage& message, int timeoutMs) const;

  const QString& socketPath() const { return socketPath_; }

 signals:
  // A later start on this library said this: raise the window, and in
  // time open what its arguments name.
  void messageReceived(const QStringList& arguments, const QString& workingFolder);

 private:
  void OnConnection();
  void OnReadable(QLocalSocket* socket);

  QLockFile lock_;
  QString socketPath_;
  std::unique_ptr<QLocalServer> server_;
};

// This start's message: its arguments after the program's name, and the
// folder it was started in.
InstanceMessage MessageOfThisStart();

}  // namespace tovrin
