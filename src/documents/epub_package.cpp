/*
 * Finds out which files of an EPUB are its chapters and in what order they come. ReadEpubPackage
 * gets the package document's path from the container, then lets PackageWalk fill the caller's
 * EpubPackage. The walk collects manifest items and spine references as it reads and joins them by
 * id at the end. Manifest paths go through ResolveEpubHref, which makes them usable as entry names
 * in the archive.
 */
#include "documents/epub_package.h"

#include <QDir>
#include <QUrl>
#include <map>

#include "documents/paragraph_text.h"
#include "documents/xml_part.h"
#include "documents/zip_archive.h"

namespace tovrin {
namespace {

constexpr std::string_view kContainer = "META-INF/container.xml";

struct ManifestItem {
  QString path;
  QString mediaType;
  QString properties;
};

std::optional<DocumentError> ReadPart(ZipArchive& archive, const QString& path, std::string& bytes) {
  return archive.Read(path.toStdString(), bytes);
}

std::optional<DocumentError> PackagePath(ZipArchive& archive, QString& path) {
  std::string xml;
  if (auto error = archive.Read(kContainer, xml)) return error;
  XmlPart part(xml, std::string(kContainer));
  // The first rootfile with a path wins, but the loop reads on to the end so that the check below
  // also reports damage further down.
  while (part.Next())
    if (part.IsStart(u"rootfile") && path.isEmpty()) path = part.Attribute(u"full-path");
  if (auto error = part.Error()) return error;
  if (path.isEmpty()) return DocumentError{DocumentFault::DamagedArchive, "container.xml names no package document"};
  return std::nullopt;
}

bool IsChapterType(const QString& mediaType) {
  return mediaType == u"application/xhtml+xml" || mediaType == u"text/html";
}

// Reads the OPF: the title, the manifest by id, the spine.
class PackageWalk {
 public:
  PackageWalk(const std::string& xml, const QString& path, EpubPackage& package)
      : part_(xml, path.toStdString()), path_(path), package_(package) {}

  std::optional<DocumentError> Run() {
    std::vector<std::pair<QString, bool>> spine;  // idref, linear
    QString tocId;
    while (part_.Next()) {
      if (part_.IsStart(u"title") && package_.title.isEmpty()) package_.title = SimplifiedLine(part_.ElementText());
      else if (part_.IsStart(u"item")) AddItem();
      else if (part_.IsStart(u"spine")) tocId = part_.Attribute(u"toc");
      else if (part_.IsStart(u"itemref")) spine.emplace_back(part_.Attribute(u"idref"), part_.Attribute(u"linear") != u"no");
    }
    if (auto error = part_.Error()) return error;
    // Joined only now, so the result does not depend on the manifest standing before the spine.
    // References to an unknown id, to a type that is no chapter, such as an image, or marked
    // linear="no" are dropped without an error; a missing linear attribute counts as linear.
    for (const auto& [id, linear] : spine) {
      const auto item = manifest_.find(id);
      if (linear && item != manifest_.end() && IsChapterType(item->second.mediaType))
        package_.spine.push_back(item->second.path);
    }
    // The item that the spine's toc attribute names replaces the one AddItem picked by its media
    // type.
    if (const auto toc = manifest_.find(tocId); toc != manifest_.end()) package_.ncxPath = toc->second.path;
    return std::nullopt;
  }

 private:
  void AddItem() {
    ManifestItem item{ResolveEpubHref(path_, part_.Attribute(u"href")), part_.Attribute(u"media-type"),
                      part_.Attribute(u"properties")};
    // The attribute is a list separated by spaces, so "scripted nav" marks the navigation document
    // too.
    if (item.properties.split(u' ').contains(u"nav")) package_.navPath = item.path;
    if (package_.ncxPath.isEmpty() && item.mediaType == u"application/x-dtbncx+xml") package_.ncxPath = item.path;
    // Has to stay last, as it moves the item away. When an id is repeated, emplace keeps the first
    // item.
    manifest_.emplace(part_.Attribute(u"id"), std::move(item));
  }

  XmlPart part_;
  QString path_;
  EpubPackage& package_;
  std::map<QString, ManifestItem> manifest_;
};

}  // namespace

// Example: "../my%20notes.xhtml#p2" seen in "OEBPS/text/ch1.xhtml" loses its fragment, decodes to
// "../my notes.xhtml", is put behind "OEBPS/text/" and cleans to "OEBPS/my notes.xhtml". The
// fragment is cut before decoding, so that an encoded "%23" in a file's name is not taken for its
// start. An href that is only a fragment gives an empty path.
QString ResolveEpubHref(const QString& fromPath, const QString& href) {
  QString target = href.section(u'#', 0, 0);
  if (target.isEmpty()) return {};
  target = QUrl::fromPercentEncoding(target.toUtf8());
  const qsizetype slash = fromPath.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : fromPath.left(slash + 1);
  return QDir::cleanPath(folder + target);
}

std::optional<DocumentError> ReadEpubPackage(ZipArchive& archive, EpubPackage& package) {
  QString path;
  if (auto error = PackagePath(archive, path)) return error;
  std::string xml;
  if (auto error = ReadPart(archive, path, xml)) return error;
  if (auto error = PackageWalk(xml, path, package).Run()) return error;
  // Also reached when the spine has entries but the walk kept none of them.
  if (package.spine.empty()) return DocumentError{DocumentFault::DamagedArchive, path.toStdString() + ": the spine names no chapter"};
  return std::nullopt;
}

}  // namespace tovrin
