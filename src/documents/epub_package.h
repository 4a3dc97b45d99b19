#pragma once
// The package of an EPUB 2 or 3 book: META-INF/container.xml names the
// package document (OPF), which gives the book's title, its manifest and
// its spine. Paths here are archive paths, resolved against the folder of
// the file that names them, without a fragment.

#include <QString>
#include <optional>
#include <vector>

#include "documents/document_fault.h"

namespace tovrin {

class ZipArchive;

struct EpubPackage {
  QString title;               // dc:title; may be empty
  std::vector<QString> spine;  // (X)HTML chapters in reading order, linear ones only
  QString navPath;             // EPUB 3 navigation document; may be empty
  QString ncxPath;             // EPUB 2 table of contents; may be empty
};

std::optional<DocumentError> ReadEpubPackage(ZipArchive& archive, EpubPackage& package);

// An href (percent-encoded, maybe with "../" and a "#fragment") seen in the
// file at `fromPath`, as an archive path.
QString ResolveEpubHref(const QString& fromPath, const QString& href);

}  // namespace tovrin
