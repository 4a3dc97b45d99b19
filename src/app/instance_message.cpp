/*
 * Turns the message between two starts of the program into one line of JSON and back, and derives
 * from the database's path the lock file and the socket where they meet. Each start works these
 * paths out by itself, so the same database path and runtime folder must give the same result in
 * both.
 */
#include "app/instance_message.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/un.h>

namespace tovrin {

QByteArray EncodeInstanceMessage(const InstanceMessage& message) {
  const QJsonObject object{{QStringLiteral("tovrin"), kInstanceProtocol},
                           {QStringLiteral("command"), message.command},
                           {QStringLiteral("arguments"), QJsonArray::fromStringList(message.arguments)},
                           {QStringLiteral("workingFolder"), message.workingFolder}};
  // Compact JSON escapes line breaks inside strings, so this '\n' is the only one and marks the
  // whole message for canReadLine().
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceMessage> DecodeInstanceMessage(const QByteArray& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  // A missing or non-numeric value reads as 0 and is refused here too.
  if (object.value(QStringLiteral("tovrin")).toInt() != kInstanceProtocol) return std::nullopt;
  InstanceMessage message;
  message.command = object.value(QStringLiteral("command")).toString();
  for (const QJsonValue& argument : object.value(QStringLiteral("arguments")).toArray())
    message.arguments << argument.toString();
  message.workingFolder = object.value(QStringLiteral("workingFolder")).toString();
  if (message.command.isEmpty()) return std::nullopt;
  return message;
}

QString InstanceLockPath(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

QString InstanceSocketPath(const QString& databasePath, const QString& runtimeFolder) {
  const QString beside = databasePath + QStringLiteral(".socket");
  // The address must also hold a closing zero, hence "less than": where sun_path has 108 bytes,
  // 107 still fit. Bytes count, not characters.
  if (beside.toLocal8Bit().size() < qsizetype(sizeof(sockaddr_un::sun_path))) return beside;
  const QByteArray hash = QCryptographicHash::hash(databasePath.toUtf8(), QCryptographicHash::Sha256).toHex();
  return runtimeFolder + QStringLiteral("/tovrin-") + QString::fromLatin1(hash.left(32)) + QStringLiteral(".socket");
}

}  // namespace tovrin
