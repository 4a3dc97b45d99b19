#pragma once
// Small DOCX and EPUB files made in memory for the reader tests.

#include <string>
#include <utility>
#include <vector>

#include "zip_writer.h"

namespace tovrin::test {

// word/document.xml around `body` (the content of <w:body>), with the
// namespaces Word declares.
std::string WordDocumentXml(const std::string& body);
// A main part whose one word is an entity that expands ten times over, ten
// levels deep: ten thousand million characters ("billion laughs").
std::string EntityBombDocumentXml();
// A DOCX of that main part; a docProps/core.xml when coreTitle is given.
std::string MakeDocx(const std::string& documentXml, const std::string* coreTitle = nullptr);

// An XHTML chapter.
std::string Xhtml(const std::string& body);

struct EpubChapter {
  EpubChapter(std::string path, std::string xhtml, bool linear = true, std::string href = {})
      : path(std::move(path)), xhtml(std::move(xhtml)), linear(linear), href(std::move(href)) {}

  std::string path;  // under OEBPS/
  std::string xhtml;
  bool linear = true;
  std::string href;  // as the manifest gives it; the path when empty
};

struct EpubBook {
  EpubBook(std::string title, std::vector<EpubChapter> chapters, std::vector<std::pair<std::string, std::string>> toc = {},
           bool nav = true, bool manifestReversed = false)
      : title(std::move(title)), chapters(std::move(chapters)), toc(std::move(toc)), nav(nav),
        manifestReversed(manifestReversed) {}

  std::string title;                                    // dc:title; none when empty
  std::vector<EpubChapter> chapters;                    // in spine order
  std::vector<std::pair<std::string, std::string>> toc; // href (from OEBPS/), label
  bool nav = true;                                      // EPUB 3 nav document, else an EPUB 2 NCX
  bool manifestReversed = false;                        // the manifest lists the chapters backwards
};

std::string MakeEpub(const EpubBook& book);
// The same archive entries, for a test that spoils one of them.
std::vector<ZipEntry> EpubEntries(const EpubBook& book);

}  // namespace tovrin::test
