#pragma once
// EPUB 2 and 3 books: one chapter per (X)HTML document of the spine, in
// reading order; auxiliary documents (linear="no") and chapters without a
// word are left out. A chapter's title comes from the table of contents,
// else its first heading, else the start of its first paragraph; the
// book's title from the package's dc:title, else the file's name.

#include <string_view>

#include "documents/open_document.h"

namespace tovrin {

class ZipArchive;

DocumentResult ReadEpub(ZipArchive& archive, std::string_view name, const ReadControl& control);

// Whether the archive is an EPUB: its "mimetype" entry or its container.
bool IsEpubArchive(ZipArchive& archive);

}  // namespace tovrin
