/*
 * Lets one process hold a library through a lock file and has later ones pass it their arguments
 * over a local socket. Claim() decides by the lock alone; the winner then listens, and
 * OnConnection() and OnReadable() answer a valid line and emit messageReceived. A start whose
 * claim failed calls HandOver(), which connects, writes one line and waits for the reply.
 */
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace tovrin {
namespace {

constexpr int kRetryMs = 50;
constexpr qsizetype kLongestMessage = 1 << 20;  // a line longer than this is nobody's message

}  // namespace

CSingleInstance::CSingleInstance(const QString& databasePath, const QString& runtimeFolder)
    : lock_(InstanceLockPath(databasePath)), socketPath_(InstanceSocketPath(databasePath, runtimeFolder)) {
  lock_.setStaleLockTime(0);  // held as long as the program runs, however long that is
}

CSingleInstance::~CSingleInstance() {
  if (server_) server_->close();
}

// With the lock held, a socket file left by a program that died is ours to
// replace.
bool CSingleInstance::Claim() {
  if (!lock_.tryLock(0)) return false;
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  // A failed listen does not give up the claim: the lock still keeps the library to this process,
  // and later starts run into their timeout.
  if (!server_->listen(socketPath_))
    qWarning("tovrin: later starts cannot reach this one: %s", qPrintable(server_->errorString()));
  connect(server_.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
  return true;
}

void CSingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    // Data may have come in before readyRead was connected, and no later signal would announce it.
    OnReadable(socket);
  }
}

void CSingleInstance::OnReadable(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    // An unfinished line waits for the next readyRead, but not once more than 1 MiB is buffered.
    if (socket->bytesAvailable() > kLongestMessage) socket->abort();
    return;
  }
  const std::optional<InstanceMessage> message = DecodeInstanceMessage(socket->readLine(kLongestMessage));
  if (!message) {
    socket->abort();
    return;
  }
  socket->write(kInstanceReply);
  // Qt closes the socket only after the pending reply is written.
  socket->disconnectFromServer();
  emit messageReceived(message->arguments, message->workingFolder);
}

bool CSingleInstance::HandOver(const InstanceMessage& message, int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
      QThread::msleep(kRetryMs);  // the program holding the library may still be starting
      continue;
    }
    // Once connected, every path returns, so one call sends the message at most once.
    socket.write(EncodeInstanceMessage(message));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    return socket.canReadLine() && socket.readLine() == kInstanceReply;
  }
  return false;
}

InstanceMessage MessageOfThisStart() {
  InstanceMessage message;
  message.arguments = QCoreApplication::arguments().mid(1);
  message.workingFolder = QDir::currentPath();
  return message;
}

}  // namespace tovrin
