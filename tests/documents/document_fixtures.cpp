/*
 * Assembles DOCX and EPUB files in memory from strings. For a DOCX, the body is wrapped into the
 * main part and zipped with a content types part and, on request, core properties. For an EPUB,
 * the package file and a table of contents are generated from the book's fields, joined with the
 * chapters as a list of archive entries, and then zipped. Text is pasted into the XML as it is,
 * without escaping, so callers escape it themselves or pass broken markup deliberately.
 */
#include "document_fixtures.h"

namespace tovrin::test {

std::string WordDocumentXml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
         R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
         R"(xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" )"
         R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"><w:body>)" +
         body + "</w:body></w:document>";
}

// Entity a is 12 characters, and each of the ten entities b to k refers ten times to the one
// before it. So b expands to 120 characters, c to 1200, and k to 12 × 10^10, although the XML
// itself stays small.
std::string EntityBombDocumentXml() {
  std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"lollollollol\">";
  for (char c = 'b'; c <= 'k'; ++c) {
    xml += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) xml += std::string("&") + char(c - 1) + ";";
    xml += "\">";
  }
  // The DOCTYPE has to stand between the XML declaration and the root element. The wrapper brings
  // a declaration of its own, which is cut off up to and including "?>", since a second one would
  // make the XML ill-formed.
  const std::string document = WordDocumentXml("<w:p><w:r><w:t>&k;</w:t></w:r></w:p>");
  return xml + "]>" + document.substr(document.find("?>") + 2);
}

// A null coreTitle leaves the core properties out, while a pointer to an empty string writes them
// with an empty title; a reader can treat the two differently.
std::string MakeDocx(const std::string& documentXml, const std::string* coreTitle) {
  std::vector<ZipEntry> entries = {
      {"[Content_Types].xml", R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"word/document.xml", documentXml},
  };
  if (coreTitle)
    entries.push_back({"docProps/core.xml",
                       R"(<?xml version="1.0"?><cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
                       R"(xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>)" + *coreTitle + "</dc:title></cp:coreProperties>"});
  return MakeZip(entries);
}

// The head holds a title and a style rule, so text that wrongly includes the head would show
// "chapter" or the CSS.
std::string Xhtml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE html>)"
         R"(<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops">)"
         R"(<head><title>chapter</title><style>p { margin: 0 }</style></head><body>)" + body + "</body></html>";
}

namespace {

// Chapters get the ids c0, c1 and so on, which tie each manifest item to its place in the spine.
// The spine follows the order of chapters even when the manifest is reversed.
std::string Opf(const EpubBook& book) {
  std::string manifest, spine;
  for (size_t i = 0; i < book.chapters.size(); ++i) {
    const EpubChapter& c = book.chapters[i];
    const std::string id = "c" + std::to_string(i);
    // A given href lets the manifest spell a chapter's name differently from the archive entry,
    // which is named by path.
    const std::string item = "<item id=\"" + id + "\" href=\"" + (c.href.empty() ? c.path : c.href) +
                             "\" media-type=\"application/xhtml+xml\"/>";
    // Putting each item in front of the earlier ones reverses the list: with two chapters the
    // manifest reads c1, c0 and the spine still c0, c1.
    manifest = book.manifestReversed ? item + manifest : manifest + item;
    spine += "<itemref idref=\"" + id + "\"" + (c.linear ? "" : " linear=\"no\"") + "/>";
  }
  // The two kinds are found differently: the EPUB 3 document by properties="nav", the NCX by the
  // spine's toc attribute, which must match the id "ncx" given here.
  manifest += book.nav ? R"(<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>)"
                       : R"(<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>)";
  manifest += R"(<item id="css" href="style.css" media-type="text/css"/>)";
  const std::string title = book.title.empty() ? "" : "<dc:title>" + book.title + "</dc:title>";
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><package xmlns="http://www.idpf.org/2007/opf" version=")") +
         (book.nav ? "3.0" : "2.0") + R"("><metadata xmlns:dc="http://purl.org/dc/elements/1.1/">)" + title +
         "<dc:language>en</dc:language></metadata><manifest>" + manifest + "</manifest><spine" +
         (book.nav ? "" : " toc=\"ncx\"") + ">" + spine + "</spine></package>";
}

// The landmarks list comes before the contents, so a reader that takes the first nav element
// without checking its type would report "Cover".
std::string Nav(const EpubBook& book) {
  std::string items;
  for (const auto& [href, label] : book.toc) items += "<li><a href=\"" + href + "\">" + label + "</a></li>";
  return Xhtml(R"(<nav epub:type="landmarks"><ol><li><a href="cover.xhtml">Cover</a></li></ol></nav>)"
               R"(<nav epub:type="toc"><h1>Contents</h1><ol>)" + items + "</ol></nav>");
}

// The docTitle is fixed text whatever book.title says, so a title taken from here shows up as
// "UNTITLED".
std::string Ncx(const EpubBook& book) {
  std::string points;
  for (const auto& [href, label] : book.toc)
    points += "<navPoint><navLabel><text>" + label + "</text></navLabel><content src=\"" + href + "\"/></navPoint>";
  return R"(<?xml version="1.0" encoding="UTF-8"?><ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">)"
         "<docTitle><text>UNTITLED</text></docTitle><navMap>" + points + "</navMap></ncx>";
}

}  // namespace

// The EPUB container format wants mimetype as the first entry, stored uncompressed, so it must
// stay at the front. Five fixed entries precede the chapters, which puts chapter i at index 5 + i.
std::vector<ZipEntry> EpubEntries(const EpubBook& book) {
  std::vector<ZipEntry> entries = {
      {"mimetype", "application/epub+zip", false},
      {"META-INF/container.xml",
       R"(<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">)"
       R"(<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>)"},
      {"OEBPS/content.opf", Opf(book)},
      {book.nav ? "OEBPS/nav.xhtml" : "OEBPS/toc.ncx", book.nav ? Nav(book) : Ncx(book)},
      {"OEBPS/style.css", "p { text-indent: 1em }"},
  };
  for (const EpubChapter& c : book.chapters) entries.push_back({"OEBPS/" + c.path, c.xhtml});
  return entries;
}

std::string MakeEpub(const EpubBook& book) { return MakeZip(EpubEntries(book)); }

}  // namespace tovrin::test
