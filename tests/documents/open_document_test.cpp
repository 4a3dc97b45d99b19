// The entry points: the format comes from the content, and the file-level
// faults each have their own reason.
#include "documents/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "document_fixtures.h"
#include "read_helpers.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ErrorText;
using test::ReadText;

// The seed is fixed and the standard defines the sequence of mt19937, so each run tests the same
// bytes. The cast keeps the low 8 bits of a 32-bit draw.
std::string RandomBytes(size_t size) {
  std::mt19937 random(21);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The paragraph is pasted into the XML as it stands, so a "&" or "<" in it would be read as
// markup.
std::string Docx(const std::string& paragraph) {
  return test::MakeDocx(test::WordDocumentXml("<w:p><w:r><w:t>" + paragraph + "</w:t></w:r></w:p>"));
}

// One chapter and an empty table of contents. As in Docx, the paragraph goes into the markup
// unescaped.
std::string Epub(const std::string& paragraph) {
  return test::MakeEpub({"Book", {{"c1.xhtml", test::Xhtml("<p>" + paragraph + "</p>")}}, {}});
}

TEST(OpenDocument, TheContentDecidesTheFormat) {
  // richText: the reading goes through QTextDocument and says so first.
  struct Case {
    const char* name; std::string bytes; const char* fileName; DocumentFormat format; std::string text;
    bool richText = false;
  };
  // The name matters where the bytes leave the question open: "# Title" is Markdown as .md and
  // plain text as .txt, while a DOCX called .txt is still a DOCX. The sentence about PDF has
  // "%PDF-" at offset 23 and must stay text, although a real PDF may have a few bytes before its
  // header. Plain text keeps its final line end, but CR LF and a lone CR each become one LF.
  const Case cases[] = {
      {"text", "Read this aloud.\n", "lesson.txt", DocumentFormat::PlainText, "Read this aloud.\n"},
      {"HTML named .txt", "<!DOCTYPE html><p>Hello <b>there</b></p>", "page.txt", DocumentFormat::Html, "Hello there", true},
      {"HTML fragment named .html", "<p>One</p><p>Two</p>", "frag.html", DocumentFormat::Html, "One\n\nTwo", true},
      {"HTML fragment without a name", "<h1>Title</h1><p>Body</p>", "", DocumentFormat::Html, "Title\n\nBody", true},
      {"text that starts with <", "<3 is a heart.", "note.txt", DocumentFormat::PlainText, "<3 is a heart."},
      {"Markdown by its name", "# Title\n\nSome *words*.\n", "notes.md", DocumentFormat::Markdown, "Title\n\nSome words.", true},
      {"Markdown named .txt stays text", "# Title\n", "notes.txt", DocumentFormat::PlainText, "# Title\n"},
      {"RTF named .doc", "{\\rtf1\\ansi One\\par Two}", "old.doc", DocumentFormat::Rtf, "One\n\nTwo"},
      {"DOCX named .txt", Docx("Word text"), "lesson.txt", DocumentFormat::Docx, "Word text"},
      {"EPUB named .zip", Epub("Book text"), "book.zip", DocumentFormat::Epub, "Book text", true},
      {"text that speaks of %PDF- early", "A PDF file begins with %PDF-1.7.", "pdf.txt", DocumentFormat::PlainText,
       "A PDF file begins with %PDF-1.7."},
      {"CR LF line ends", "one\r\ntwo\rthree", "a.txt", DocumentFormat::PlainText, "one\ntwo\nthree"},
  };
  for (const Case& c : cases) {
    int richTextCalls = 0;
    ReadControl control;
    // Counting the calls, instead of noting that one came, also catches a reading that announces
    // itself twice.
    control.beforeRichText = [&] { ++richTextCalls; };
    const DocumentResult result = ReadDocumentBytes(c.bytes, c.fileName, control);
    // The document is dereferenced below, so a failed read has to end the test here, with its
    // reason and detail in the message.
    ASSERT_TRUE(result) << c.name << ": " << DocumentFaultReason(result.error.fault) << " " << result.error.detail;
    EXPECT_EQ(result.document->format, c.format) << c.name;
    EXPECT_EQ(test::TextOf(result), c.text) << c.name;
    EXPECT_EQ(richTextCalls, c.richText ? 1 : 0) << c.name;
  }
}

TEST(OpenDocument, BadBytesGetTheirOwnReason) {
  std::string truncatedZip = Docx("cut off");
  // A ZIP ends with the record that leads to its list of entries. Half a file still starts like a
  // ZIP but has lost that record, so the fault is a damaged archive and not an unknown format.
  truncatedZip.resize(truncatedZip.size() / 2);
  struct Case { const char* name; std::string bytes; const char* fileName; DocumentFault fault; };
  // The picture's length is given as 16 because its bytes contain zeros; without it the string
  // would end after the 8 bytes of the signature. The script-only page is recognised as HTML and
  // then found to have no text, which is a different reason from an unknown format.
  const Case cases[] = {
      {"1 MB of random bytes", RandomBytes(1 << 20), "random.bin", DocumentFault::UnknownFormat},
      {"random bytes named .txt", RandomBytes(4096), "random.txt", DocumentFault::UnknownFormat},
      {"PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "a.png", DocumentFault::UnknownFormat},
      {"ZIP of something else", test::MakeZip({{"data.csv", "a,b\n"}}), "a.zip", DocumentFault::UnknownFormat},
      {"truncated ZIP", truncatedZip, "a.docx", DocumentFault::DamagedArchive},
      {"empty file", "", "empty.txt", DocumentFault::NoText},
      {"only white space", " \n\t\n", "blank.txt", DocumentFault::NoText},
      {"HTML without text", "<html><script>alert(1)</script></html>", "a.html", DocumentFault::NoText},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.bytes, c.fileName), ErrorText(c.fault)) << c.name;
}

TEST(OpenDocument, FileLevelFaults) {
  test::TempDir dir;
  const std::string big = dir.File("big.txt");
  { std::ofstream(big) << "x"; }
  // One byte over the limit is the smallest size that must be refused. The stream above was a
  // temporary and has closed by now, so its "x" is written before the file grows.
  std::filesystem::resize_file(big, kMaxDocumentBytes + 1);  // sparse: no 50 MB written
  struct Case { const char* name; std::string path; DocumentFault fault; };
  const Case cases[] = {
      {"no such file", dir.File("missing.txt"), DocumentFault::Unreadable},
      {"a folder", dir.path(), DocumentFault::Unreadable},
      {"over 50 MB", big, DocumentFault::TooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(test::TextOf(ReadDocumentFile(c.path)), ErrorText(c.fault)) << c.name;
  // The limit holds for bytes handed over in memory too, not just for files on disk.
  EXPECT_EQ(ReadText(std::string(kMaxDocumentBytes + 1, 'a'), "big.txt"), ErrorText(DocumentFault::TooLarge));
  // The detail carries the system's own message, which tells a missing file from the folder above
  // although both have the fault Unreadable.
  EXPECT_EQ(ReadDocumentFile(dir.File("missing.txt")).error.detail, "No such file or directory");
}

TEST(OpenDocument, AFileIsReadAsItsBytesAndNamedByItsName) {
  test::TempDir dir;
  const std::string path = dir.File("Lesson one.docx");
  test::WriteFile(path, Docx("From a file"));
  const DocumentResult result = ReadDocumentFile(path);
  ASSERT_TRUE(result);
  // The title is the file's name without its folder and extension; the text comes from the bytes
  // inside.
  EXPECT_EQ(result.document->title, "Lesson one");
  EXPECT_EQ(test::TextOf(result), "From a file");
}

TEST(OpenDocument, AStoppedReadIsCancelled) {
  std::stop_source stop;
  stop.request_stop();
  // The stop is requested before the read begins, and there is no progress callback. Even a text
  // this short must then give Cancelled and not its content.
  const DocumentResult result = ReadDocumentBytes("Some text", "a.txt", {nullptr, stop.get_token()});
  EXPECT_EQ(test::TextOf(result), ErrorText(DocumentFault::Cancelled));
}

}  // namespace
}  // namespace tovrin
