// PDFs through poppler: made with QPdfWriter, and with ghostscript for a
// locked one.
#include <gtest/gtest.h>

#include "documents/open_document.h"
#include "pdf_fixtures.h"
#include "read_helpers.h"
#include "run_process.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ErrorText;
using test::MakeTextPdf;

// The empty string leaves 28 points between "English." and "Listen" instead of 14, which is what
// makes two paragraphs of the first page. The header and footer are on all three pages, so they
// must be recognised as running lines.
const std::vector<test::PdfTextPage> kLesson = {
    {{"Reading aloud every day is the best way to", "learn the sounds of English.", "",
      "Listen first, then read the same text", "yourself, twice."},
     "English Reading Course", "Page #"},
    {{"A second page goes on with a new paragraph", "that ends here."}, "English Reading Course", "Page #"},
    {{"The third page closes the lesson."}, "English Reading Course", "Page #"},
};

TEST(PdfReader, TheTextLayerInParagraphsWithoutRunningLines) {
  // Named .docx to show that the bytes decide the format here as well.
  const DocumentResult result = ReadDocumentBytes(MakeTextPdf(kLesson, "Lesson Five"), "lesson.docx");
  ASSERT_TRUE(result) << result.error.detail;
  EXPECT_EQ(result.document->format, DocumentFormat::Pdf);
  EXPECT_EQ(result.document->title, "Lesson Five");
  EXPECT_EQ(test::TextOf(result),
            "Reading aloud every day is the best way to learn the sounds of English.\n\n"
            "Listen first, then read the same text yourself, twice.\n\n"
            "A second page goes on with a new paragraph that ends here.\n\n"
            "The third page closes the lesson.");
}

TEST(PdfReader, BytesBeforeTheHeaderAreAllowed) {
  // The four bytes in front shift the header away from offset 0, where a strict check would look
  // for it.
  const DocumentResult result = ReadDocumentBytes("\r\n\r\n" + MakeTextPdf({{{"Late header."}}}), "late.pdf");
  ASSERT_TRUE(result) << result.error.detail;
  EXPECT_EQ(test::TextOf(result), "Late header.");
}

TEST(PdfReader, TitlesThatOnlyNameAFileGiveWayToTheFileName) {
  // An empty title, a program's own title or a file name says nothing about the content, so the
  // name given to the reader is used, without its extension.
  for (const char* own : {"", "Microsoft Word - lesson5.docx", "Enscript Output", "scan_0042.pdf"}) {
    const DocumentResult result = ReadDocumentBytes(MakeTextPdf({{{"text"}}}, own), "Lesson 5.pdf");
    ASSERT_TRUE(result) << own;
    EXPECT_EQ(result.document->title, "Lesson 5") << own;
  }
}

TEST(PdfReader, BadPdfsGetTheirOwnReason) {
  test::TempDir dir;
  test::WriteFile(dir.File("open.pdf"), MakeTextPdf({{{"secret text"}}}));
  // Ghostscript writes a locked copy of the open file. The user password is the one needed to open
  // it, so reading without it has to give Locked.
  const test::ProcessResult gs = test::RunProcess(
      "/usr/bin/gs", {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sOwnerPassword=owner", "-sUserPassword=user",
                      "-sOutputFile=" + dir.File("locked.pdf"), dir.File("open.pdf")},
      {}, "", dir.path());
  ASSERT_EQ(gs.exitCode, 0) << "ghostscript (scripts/install-deps --test): " << gs.err;
  std::string truncated = MakeTextPdf(kLesson);
  // The first third keeps the header, so the file is still taken for a PDF, but the
  // cross-reference data at its end is gone.
  truncated.resize(truncated.size() / 3);
  struct Case { const char* name; std::string pdf; DocumentFault fault; };
  const Case cases[] = {
      {"scanned pages", test::MakeScannedPdf(), DocumentFault::NoTextLayer},
      {"garbage after the header", "%PDF-1.7\n" + std::string(5000, 'x'), DocumentFault::DamagedPdf},
      {"a file cut short", truncated, DocumentFault::DamagedPdf},
      {"a password", test::ReadFile(dir.File("locked.pdf")), DocumentFault::Locked},
  };
  for (const Case& c : cases) EXPECT_EQ(test::ReadText(c.pdf, "a.pdf"), ErrorText(c.fault)) << c.name;
}

TEST(PdfReader, ReportsProgressPageByPage) {
  std::vector<double> shares;
  ASSERT_TRUE(ReadDocumentBytes(MakeTextPdf(kLesson), "a.pdf", {[&](double s) { shares.push_back(s); }, {}}));
  // An exact count: 3 pages and 2 further reports make 5. A page reported twice or left out would
  // fail here, even though the shares still rose to 1.0.
  EXPECT_EQ(shares.size(), 2 + kLesson.size());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_EQ(shares.back(), 1.0);
}

}  // namespace
}  // namespace tovrin
