/*
 * Chooses and shortens titles: FirstTitle tries each candidate through ShortTitle and falls back
 * to NameTitle, which shortens the file's name the same way.
 */
#include "documents/document_title.h"

#include <QFileInfo>

#include "documents/paragraph_text.h"

namespace tovrin {

QString ShortTitle(const QString& text) {
  QString line = SimplifiedLine(text);
  if (line.size() <= kMaxTitleLength) return line;
  line.truncate(kMaxTitleLength);
  const qsizetype space = line.lastIndexOf(u' ');
  // A space in the first half is ignored, as cutting there would lose too much: a last space at 60
  // leaves 60 characters, one at 30 leaves all 80.
  if (space > kMaxTitleLength / 2) line.truncate(space);
  return line;
}

QString NameTitle(std::string_view fileName) {
  const QString base = QFileInfo(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()))).completeBaseName();
  const QString title = ShortTitle(base);
  return title.isEmpty() ? QStringLiteral("未命名") : title;
}

QString FirstTitle(std::initializer_list<QString> candidates, std::string_view fileName) {
  for (const QString& candidate : candidates) {
    const QString title = ShortTitle(candidate);
    if (!title.isEmpty()) return title;
  }
  return NameTitle(fileName);
}

}  // namespace tovrin
