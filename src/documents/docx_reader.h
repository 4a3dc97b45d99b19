#pragma once
// Word documents (DOCX): the paragraphs of word/document.xml in order -
// headings, list items and table cells each a paragraph, <w:br/> a line
// break, tabs a space. Left out: deleted revisions, field codes (their
// results stay), the fallback copy of alternate content, and everything
// outside the main part (footnotes, comments, headers, footers). The
// title is docProps/core.xml's, else the first Title or Heading 1.

#include "documents/document_fault.h"
#include "documents/open_document.h"

namespace tovrin {

class ZipArchive;

DocumentResult ReadDocx(ZipArchive& archive, std::string_view name, const ReadControl& control);

}  // namespace tovrin
