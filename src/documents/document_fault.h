#pragma once
// Why a file could not be opened: one reason code, a detail for the log or
// the command line, and one table that gives each reason its Chinese text
// for the window and its English text for tovrin-say.

#include <string>
#include <string_view>

namespace tovrin {

enum class DocumentFault {
  Unreadable,       // the path cannot be opened or read
  TooLarge,         // the file is over kMaxDocumentBytes
  UnknownFormat,    // binary data in no format we read
  DamagedArchive,   // a DOCX or EPUB whose ZIP or XML is broken
  DamagedPdf,
  NoTextLayer,      // a PDF of page images only (scanned)
  Locked,           // a PDF that needs a password
  ContentTooLarge,  // expands far beyond the file: a ZIP or entity bomb
  NestedTooDeeply,  // markup nested deeper than any real document
  NoText,           // readable, but holds no words
  Cancelled,        // the caller stopped the reading
};

inline constexpr DocumentFault kDocumentFaults[] = {
    DocumentFault::Unreadable,      DocumentFault::TooLarge,        DocumentFault::UnknownFormat,
    DocumentFault::DamagedArchive,  DocumentFault::DamagedPdf,      DocumentFault::NoTextLayer,
    DocumentFault::Locked,          DocumentFault::ContentTooLarge, DocumentFault::NestedTooDeeply,
    DocumentFault::NoText,          DocumentFault::Cancelled,
};

struct DocumentError {
  DocumentFault fault = DocumentFault::Unreadable;
  std::string detail;  // English, technical (a system error, a library's message); may be empty
};

// The reason as a Chinese sentence for the window ("PDF 文件已损坏"), and as
// a short English phrase for tovrin-say ("the PDF file is damaged").
std::string_view DocumentFaultText(DocumentFault fault);
std::string_view DocumentFaultReason(DocumentFault fault);

// The window's message, naming the file: "无法打开“课文.pdf”：PDF 文件已损坏。"
std::string DocumentErrorMessage(const DocumentError& error, std::string_view fileName);

// tovrin-say's line: "cannot open lesson.pdf: the PDF file is damaged (detail)".
std::string DocumentErrorLine(const DocumentError& error, std::string_view fileName);

}  // namespace tovrin
