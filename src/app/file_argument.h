#pragma once
// The file a start of the program names on its command line (`tovrin FILE`,
// or a file manager's "open with"): the first argument that is no option
// (or any after "--"), a path or a file:// address, made absolute against the
// folder the start was made in. Widget-free, so both starts share it: the
// program opens it at start, and a later start hands it to the running one.

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrin {

// arguments: after the program's name, Qt's own options already taken out.
std::optional<QString> FileOfArguments(const QStringList& arguments, const QString& workingFolder);

}  // namespace tovrin
