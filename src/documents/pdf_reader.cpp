/*
 * Loads a PDF with poppler and gives back one chapter of joined paragraphs, or the fault that
 * prevented it. ReadPdf gathers the lines of each page through PageLines and has running headers
 * and footers dropped before the lines are joined, since a footer left in would land inside a
 * paragraph that crosses pages. Cancellation and progress are handled once per page.
 */
#include "documents/pdf_reader.h"

#include <poppler-qt6.h>

#include <QRegularExpression>
#include <memory>
#include <mutex>

#include "documents/document_title.h"
#include "documents/pdf_layout.h"

namespace tovrin {
namespace {

// poppler writes every complaint about a damaged file to standard error;
// our callers get the reason instead.
void Quiet(const QString&, const QVariant&) {}

// The error function is global to poppler, so it is set once even when several threads read at the
// same time.
void SilencePoppler() {
  static std::once_flag once;
  std::call_once(once, [] { Poppler::setDebugErrorFunction(Quiet, QVariant()); });
}

// Typographic ligatures as the letters they stand for.
QString WithoutLigatures(QString text) {
  static const std::pair<char16_t, const char16_t*> kLigatures[] = {
      {u'\uFB00', u"ff"}, {u'\uFB01', u"fi"}, {u'\uFB02', u"fl"}, {u'\uFB03', u"ffi"},
      {u'\uFB04', u"ffl"}, {u'\uFB05', u"st"}, {u'\uFB06', u"st"}};
  for (const auto& [ligature, letters] : kLigatures) text.replace(QChar(ligature), QString::fromUtf16(letters));
  return text;
}

// A page's words as lines: poppler links the words of one line.
PdfPage PageLines(Poppler::Page& page) {
  PdfPage out;
  out.height = page.pageSizeF().height();
  PdfLine line;
  for (const std::unique_ptr<Poppler::TextBox>& word : page.textList()) {
    line.text += WithoutLigatures(word->text());
    line.box = line.box.isNull() ? word->boundingBox() : line.box.united(word->boundingBox());
    if (word->nextWord()) {
      if (word->hasSpaceAfter()) line.text += u' ';
      continue;
    }
    line.text = line.text.simplified();
    if (!line.text.isEmpty()) out.lines.push_back(std::move(line));
    // A moved line has unspecified contents and a skipped blank one still has its box, so both
    // need a fresh start.
    line = PdfLine{};
  }
  return out;
}

// Titles that only name a file or the tool that made the PDF.
bool IsPlaceholderTitle(const QString& title) {
  static const QRegularExpression fileName(QStringLiteral("\\.(docx?|pdf|txt|rtf|tex|dvi|ps|odt|html?|md)$"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString t = title.trimmed().toLower();
  // The literals are lower case because t is. "report.docx" is a placeholder, but "Notes on .pdf
  // files" is not, as the extension must end the title.
  return t == u"enscript output" || t == u"untitled" || t.startsWith(u"microsoft word - ") || fileName.match(t).hasMatch();
}

DocumentError Fail(DocumentFault fault, std::string detail = {}) { return {fault, std::move(detail)}; }

}  // namespace

// The whole marker must lie in the first 1024 bytes, so the largest offset found is 1019.
size_t PdfHeaderOffset(std::string_view bytes) { return bytes.substr(0, 1024).find("%PDF-"); }

DocumentResult ReadPdf(std::string_view bytes, std::string_view name, const ReadControl& control) {
  SilencePoppler();
  // poppler keeps the array while the document lives; the bytes outlive both.
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(data);
  if (!pdf) return {std::nullopt, Fail(DocumentFault::DamagedPdf, "poppler cannot load it")};
  if (pdf->isLocked()) return {std::nullopt, Fail(DocumentFault::Locked)};
  const int count = pdf->numPages();
  if (count <= 0) return {std::nullopt, Fail(DocumentFault::DamagedPdf, "no pages")};
  std::vector<PdfPage> pages;
  size_t lines = 0;
  for (int i = 0; i < count; ++i) {
    if (control.Stopped()) return {std::nullopt, Fail(DocumentFault::Cancelled)};
    std::unique_ptr<Poppler::Page> page = pdf->page(i);
    // A page poppler cannot give counts as an empty one, and the rest of the document is still
    // read.
    pages.push_back(page ? PageLines(*page) : PdfPage{});
    lines += pages.back().lines.size();
    control.Report(0.95 * (i + 1) / count);
  }
  // Counted before running lines are dropped: a PDF with nothing but page numbers passes here and
  // ends as NoText below.
  if (lines == 0) return {std::nullopt, Fail(DocumentFault::NoTextLayer)};
  DropRunningLines(pages);
  ParagraphText text;
  JoinParagraphs(pages, text);
  if (text.empty()) return {std::nullopt, Fail(DocumentFault::NoText)};
  const QString own = pdf->info(QStringLiteral("Title"));
  const QString title = FirstTitle({IsPlaceholderTitle(own) ? QString() : own}, name);
  return {Document{DocumentFormat::Pdf, title.toStdString(), {{title.toStdString(), text.Utf8()}}}, {}};
}

}  // namespace tovrin
