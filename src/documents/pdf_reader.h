#pragma once
// PDF through poppler: the text layer of each page in poppler's reading
// order, laid out into paragraphs by pdf_layout.h. A file poppler cannot
// load is DamagedPdf, one that needs a password Locked, and one whose
// pages hold no text at all (scanned pages) NoTextLayer. The title is the
// document's own unless that is only a file name or a tool's placeholder.

#include <string_view>

#include "documents/open_document.h"

namespace tovrin {

// Where the bytes have the "%PDF-" header: at their start, or within the
// first kilobyte where some writers leave bytes before it; npos if not.
size_t PdfHeaderOffset(std::string_view bytes);

DocumentResult ReadPdf(std::string_view bytes, std::string_view name, const ReadControl& control);

}  // namespace tovrin
