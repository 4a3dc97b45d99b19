/*
 * Builds the map from chapter path to title out of up to two tables. ReadTable loads a table and
 * passes it to its reader, and both readers store entries through Add. The navigation document
 * goes first, so its label wins where the NCX names the same chapter.
 */
#include "documents/epub_toc.h"

#include "documents/epub_package.h"
#include "documents/paragraph_text.h"
#include "documents/xml_part.h"
#include "documents/zip_archive.h"

namespace tovrin {
namespace {

void Add(EpubToc& toc, const QString& path, const QString& label) {
  const QString title = SimplifiedLine(label);
  if (!path.isEmpty() && !title.isEmpty()) toc.emplace(path, title);  // the first label stays
}

// The links of <nav epub:type="toc">; stops quietly at an XML error (an
// HTML entity the XML reader does not know), keeping the titles so far.
void ReadNav(XmlPart& part, const QString& path, EpubToc& toc) {
  int tocDepth = 0;
  while (part.Next()) {
    if (part.IsStart(u"nav")) {
      // Inside the table a nested nav counts whatever its type, so that its end tag does not end
      // the table early.
      if (tocDepth > 0 || part.Attribute(u"type").split(u' ').contains(u"toc")) ++tocDepth;
    } else if (part.IsEnd(u"nav") && tocDepth > 0) {
      --tocDepth;
    } else if (tocDepth > 0 && part.IsStart(u"a")) {
      // Fetched before the call below, because ElementText moves the reader off this start tag and
      // the order in which arguments are evaluated is not fixed.
      const QString href = part.Attribute(u"href");
      Add(toc, ResolveEpubHref(path, href), part.ElementText());
    }
  }
}

void ReadNcx(XmlPart& part, const QString& path, EpubToc& toc) {
  // An NCX entry gives its label before its content element, so the last text seen belongs to the
  // link that follows.
  QString label;
  while (part.Next()) {
    if (part.IsStart(u"text")) label = part.ElementText();
    else if (part.IsStart(u"content")) Add(toc, ResolveEpubHref(path, part.Attribute(u"src")), label);
  }
}

// A table that is not named, not in the archive or not readable leaves the map as it is.
void ReadTable(ZipArchive& archive, const QString& path, EpubToc& toc, void (*read)(XmlPart&, const QString&, EpubToc&)) {
  std::string xml;
  if (path.isEmpty() || !archive.Contains(path.toStdString()) || archive.Read(path.toStdString(), xml)) return;
  XmlPart part(xml, path.toStdString());
  read(part, path, toc);
}

}  // namespace

EpubToc ReadEpubToc(ZipArchive& archive, const EpubPackage& package) {
  EpubToc toc;
  ReadTable(archive, package.navPath, toc, ReadNav);
  ReadTable(archive, package.ncxPath, toc, ReadNcx);
  return toc;
}

}  // namespace tovrin
