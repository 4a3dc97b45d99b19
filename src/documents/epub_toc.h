#pragma once
// Chapter titles from an EPUB's table of contents: the navigation document
// of EPUB 3 (its <nav epub:type="toc">) and the NCX of EPUB 2. Each
// chapter's archive path gets the first label that points into it.

#include <QString>
#include <map>

namespace tovrin {

class ZipArchive;
struct EpubPackage;

using EpubToc = std::map<QString, QString>;  // chapter path -> title

// Never fails: a missing or broken table gives fewer titles, and the
// chapters then take their first heading.
EpubToc ReadEpubToc(ZipArchive& archive, const EpubPackage& package);

}  // namespace tovrin
