/*
 * Reads an EPUB book into a document with one chapter per usable spine entry. ReadEpub needs the
 * package first, since it gives the spine and the paths of the tables of contents; then it loads
 * the chapter titles and passes the spine entries in order to ReadChapter, which appends to the
 * book's chapters. An error in one chapter ends the whole reading, while an absent or empty
 * chapter is passed over.
 */
#include "documents/epub_reader.h"

#include "documents/document_title.h"
#include "documents/epub_package.h"
#include "documents/epub_toc.h"
#include "documents/html_reader.h"
#include "documents/zip_archive.h"

namespace tovrin {
namespace {

// Reads one chapter; an empty chapter is no error, it is left out.
std::optional<DocumentError> ReadChapter(ZipArchive& archive, const QString& path, const EpubToc& toc,
                                         std::vector<DocumentChapter>& chapters) {
  const std::string entry = path.toStdString();
  if (!archive.Contains(entry)) return std::nullopt;  // a spine entry the archive lacks
  std::string bytes;
  if (auto error = archive.Read(entry, bytes)) return error;
  const std::optional<std::string> html = DecodeHtml(bytes);
  if (!html) return std::nullopt;
  RichTextChapter chapter;
  if (auto error = ReadHtmlChapter(*html, chapter)) return error;
  if (chapter.text.empty()) return std::nullopt;
  // The map's keys and the spine's paths both come from ResolveEpubHref, so the same file gives
  // the same string in both.
  const auto listed = toc.find(path);
  const QString title = ShortTitle(listed != toc.end() ? listed->second
                                   : !chapter.firstHeading.isEmpty() ? chapter.firstHeading
                                                                     : chapter.text.first());
  chapters.push_back({title.toStdString(), chapter.text.Utf8()});
  return std::nullopt;
}

}  // namespace

// The prefix test lets a line end follow the media type. A missing, unreadable or different
// "mimetype" does not settle the question; the container entry then decides.
bool IsEpubArchive(ZipArchive& archive) {
  std::string mimetype;
  if (archive.Contains("mimetype") && !archive.Read("mimetype", mimetype) &&
      mimetype.starts_with("application/epub+zip"))
    return true;
  return archive.Contains("META-INF/container.xml");
}

DocumentResult ReadEpub(ZipArchive& archive, std::string_view name, const ReadControl& control) {
  EpubPackage package;
  if (auto error = ReadEpubPackage(archive, package)) return {std::nullopt, *error};
  const EpubToc toc = ReadEpubToc(archive, package);
  Document book{DocumentFormat::Epub, FirstTitle({package.title}, name).toStdString(), {}};
  for (size_t i = 0; i < package.spine.size(); ++i) {
    // Asked once before each chapter, so a stop takes effect between chapters, and those already
    // read are dropped.
    if (control.Stopped()) return {std::nullopt, {DocumentFault::Cancelled, {}}};
    if (auto error = ReadChapter(archive, package.spine[i], toc, book.chapters)) return {std::nullopt, *error};
    // Counts spine entries, passed-over ones included: four entries report 0.25, 0.5, 0.75 and 1.
    control.Report(double(i + 1) / double(package.spine.size()));
  }
  if (book.chapters.empty()) return {std::nullopt, {DocumentFault::NoText, {}}};
  return {std::move(book), {}};
}

}  // namespace tovrin
