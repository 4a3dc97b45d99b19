#pragma once
// What a second start of the program on the same library tells the first,
// and where the two meet. Widget-free, so both can be checked alone.
//
// The message is one line of JSON (UTF-8), so that later starts may say
// more without breaking earlier programs:
//   {"tovrin":1,"command":"activate","arguments":[...],"workingFolder":"..."}
// "arguments" are the second start's command-line arguments after the
// program's name, "workingFolder" the folder they are relative to. The
// first program answers with the line "ok".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrin {

struct InstanceMessage {
  QString command = QStringLiteral("activate");
  QStringList arguments;
  QString workingFolder;
};

inline constexpr int kInstanceProtocol = 1;
inline const QByteArray kInstanceReply = QByteArrayLiteral("ok\n");

// One line, ending in '\n'.
QByteArray EncodeInstanceMessage(const InstanceMessage& message);
// Nothing for a line that is no message of ours (or of a later protocol
// this program cannot read).
std::optional<InstanceMessage> DecodeInstanceMessage(const QByteArray& line);

// The lock file that marks the library as held: beside the database.
QString InstanceLockPath(const QString& databasePath);
// The local socket of the program holding the library: beside the database
// too, unless that path is too long for a socket address; then in the
// runtime folder, named after the database's path.
QString InstanceSocketPath(const QString& databasePath, const QString& runtimeFolder);

}  // namespace tovrin
