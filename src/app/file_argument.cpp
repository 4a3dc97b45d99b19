#include "app/file_argument.h"

#include <QDir>
#include <QUrl>

namespace tovrin {

std::optional<QString> FileOfArguments(const QStringList& arguments, const QString& workingFolder) {
  bool options = true;
  for (const QString& argument : arguments) {
    if (options && argument == QLatin1String("--")) {
      options = false;
      continue;
    }
    if (argument.isEmpty() || (options && argument.startsWith(QLatin1Char('-')))) continue;
    QString path = argument;
    // An address, as some file managers give: only a local file's will do.
    if (argument.contains(QLatin1String("://"))) {
      const QUrl url(argument);
      if (!url.isLocalFile()) continue;
      path = url.toLocalFile();
    }
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
  }
  return std::nullopt;
}

}  // namespace tovrin
