/*
 * Turns a file or a block of bytes into a document by testing the content against one format after
 * another and handing it to the reader that fits. ReadDocumentFile loads the file within the size
 * limit and passes it to ReadDocumentBytes, which brackets ReadByContent with the checks for size
 * and cancellation. The order of the tests matters: text comes last because it takes whatever
 * decodes. Faults travel back inside the DocumentResult, and the ReadControl goes along by
 * reference to the PDF, DOCX and EPUB readers.
 */
#include "documents/open_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "documents/docx_reader.h"
#include "documents/epub_reader.h"
#include "documents/pdf_reader.h"
#include "documents/text_documents.h"
#include "documents/zip_archive.h"
#include "rtf/rtf_reader.h"

namespace tovrin {
namespace {

DocumentResult Failed(DocumentFault fault, std::string detail = {}) { return {std::nullopt, {fault, std::move(detail)}}; }

// Whole MiB, rounded down: 60,000,000 bytes give "57 MiB".
DocumentResult TooLarge(std::uintmax_t size) {
  return Failed(DocumentFault::TooLarge, std::to_string(size >> 20) + " MiB");
}

DocumentResult ReadArchive(std::string_view bytes, std::string_view name, const ReadControl& control) {
  ZipArchive archive;
  if (std::optional<DocumentError> error = archive.Open(bytes)) return {std::nullopt, *error};
  if (IsEpubArchive(archive)) {
    control.BeforeRichText();
    return ReadEpub(archive, name, control);
  }
  if (archive.Contains("word/document.xml")) return ReadDocx(archive, name, control);
  return Failed(DocumentFault::UnknownFormat, "a ZIP archive that is neither DOCX nor EPUB");
}

DocumentResult ReadText(std::string_view bytes, std::string_view name, const ReadControl& control) {
  std::optional<DecodedText> text = DecodeText(bytes);
  if (!text) return Failed(DocumentFault::UnknownFormat, "binary data");
  const bool html = LooksLikeHtml(text->utf8, name);
  // Plain text leaves here, before the callback, so reading it does not ask the caller for a
  // QGuiApplication.
  if (!html && !IsMarkdownName(name)) return ReadPlainTextDocument(std::move(*text), name);
  control.BeforeRichText();
  return html ? ReadHtmlDocument(*text, bytes, name) : ReadMarkdownDocument(*text, name);
}

DocumentResult ReadByContent(std::string_view bytes, std::string_view name, const ReadControl& control) {
  const size_t pdfHeader = PdfHeaderOffset(bytes);
  // At offset 0 the PDF reader's answer is final, whatever its fault.
  if (pdfHeader == 0) return ReadPdf(bytes, name, control);
  // A header further in may be a text that speaks of PDF files.
  if (pdfHeader != std::string_view::npos)
    if (DocumentResult pdf = ReadPdf(bytes, name, control); pdf || pdf.error.fault != DocumentFault::DamagedPdf) return pdf;
  // Also reached by bytes with a late PDF header that the PDF reader found damaged; another fault,
  // such as Locked, has already been returned.
  if (LooksLikeZip(bytes)) return ReadArchive(bytes, name, control);
  if (LooksLikeRtf(bytes)) return ReadRtfDocument(bytes, name);
  return ReadText(bytes, name, control);
}

// Reads up to one byte past the limit, so an oversized pipe is refused too.
std::optional<DocumentError> ReadAll(int fd, std::string& bytes) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return std::nullopt;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DocumentError{DocumentFault::Unreadable, std::strerror(errno)};
    bytes.append(buffer, static_cast<size_t>(n));
    // The size is tested after each append, so the string can pass the limit by up to one 64 KiB
    // buffer before it is refused.
    if (bytes.size() > kMaxDocumentBytes) return DocumentError{DocumentFault::TooLarge, "more than 50 MiB"};
  }
}

}  // namespace

DocumentResult ReadDocumentBytes(std::string_view bytes, std::string_view name, const ReadControl& control) {
  if (bytes.size() > kMaxDocumentBytes) return TooLarge(bytes.size());
  if (control.Stopped()) return Failed(DocumentFault::Cancelled);
  control.Report(0);
  DocumentResult result = ReadByContent(bytes, name, control);
  // A document finished after a stop request is dropped, while a failure keeps its own fault; 1 is
  // reported for success alone.
  if (result && control.Stopped()) return Failed(DocumentFault::Cancelled);
  if (result) control.Report(1);
  return result;
}

DocumentResult ReadDocumentFile(const std::filesystem::path& path, const ReadControl& control) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failed(DocumentFault::Unreadable, std::strerror(errno));
  struct stat info {};
  std::string bytes;
  // Collected instead of returned at once, so that every branch below reaches the close.
  std::optional<DocumentError> error;
  if (fstat(fd, &info) != 0) error = DocumentError{DocumentFault::Unreadable, std::strerror(errno)};
  else if (S_ISDIR(info.st_mode)) error = DocumentError{DocumentFault::Unreadable, "a folder, not a file"};
  else if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxDocumentBytes)
    error = TooLarge(static_cast<std::uintmax_t>(info.st_size)).error;
  else {
    // Room for the whole file at once: a string grown by doubling holds up to twice its size.
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size) + 1);
    error = ReadAll(fd, bytes);
  }
  close(fd);
  if (error) return {std::nullopt, *error};
  return ReadDocumentBytes(bytes, path.filename().string(), control);
}

}  // namespace tovrin
