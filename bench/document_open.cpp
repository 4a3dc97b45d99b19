// Times opening documents as the window does: a 300-page PDF made with
// enscript and ps2pdf, and an EPUB of over 500 KB made with pandoc, read
// from file to chapters, and from the window's open call until the text is
// in its text box (the reading on its thread, the book's first chapter
// chosen at once) (goal: under 2 s each); then how fast hostile files are
// refused (goal: well under a second). Prints the medians of a few runs.
// Needs the test packages (pandoc, enscript, ghostscript).
#include <QApplication>
#include <QListWidget>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_timing.h"
#include "document_fixtures.h"
#include "documents/open_document.h"
#include "read_helpers.h"
#include "temp_dir.h"
#include "workspace/chapter_dlg.h"
#include "workspace/document_opener.h"

namespace {

using tovrin::bench::Median;
using tovrin::test::ReadFile;
using tovrin::test::Repeat;
using tovrin::test::TempDir;
using tovrin::test::WriteFile;

constexpr int kRuns = 5;
constexpr int kPdfPages = 300;
constexpr size_t kEpubBytes = 500 * 1024;

double Seconds(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

// The GPL, as often as it takes: just under ten enscript pages a copy.
std::string License(int copies) {
  const std::string gpl = ReadFile(TOVRIN_TEST_DATA "/words/gpl-3.txt");
  std::string text;
  for (int i = 0; i < copies; ++i) text += gpl;
  return text;
}

size_t Words(const tovrin::Document& document) {
  const std::string text = tovrin::WholeText(document);
  size_t words = 0;
  for (size_t i = 0; i < text.size(); ++i) words += text[i] != ' ' && text[i] != '\n' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n');
  return words;
}

bool Make(std::vector<std::string> command) {
  if (tovrin::bench::TimeRun(command) >= 0) return true;
  std::printf("cannot run %s: run scripts/install-deps --test\n", command[0].c_str());
  return false;
}

void TimeFile(const char* what, const std::string& path) {
  tovrin::DocumentResult result;
  const double seconds = Seconds([&] { result = tovrin::ReadDocumentFile(path); });
  if (!result) {
    std::printf("%-44s failed: %s\n", what, tovrin::DocumentErrorLine(result.error, path).c_str());
    return;
  }
  std::printf("%-44s %6.3f s  (%zu KB, %zu chapters, %zu words)\n", what, seconds,
              size_t(std::filesystem::file_size(path) / 1024), result.document->chapters.size(), Words(*result.document));
}

// The window's way: CDocumentOpener over a real text box, from OpenFile
// until `finished` with the text in the box.
void TimeIntoTextBox(const char* what, const std::string& path) {
  QWidget window;
  auto* box = new QTextEdit(&window);
  tovrin::CDocumentOpener opener(box, &window);
  // A book's chapter dialog is answered as soon as it shows.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<tovrin::CChapterDlg*>(QApplication::activeModalWidget())) dialog->accept();
  });
  answer.start(1);
  bool over = false;
  QObject::connect(&opener, &tovrin::CDocumentOpener::finished, [&over] { over = true; });
  const double seconds = Seconds([&] {
    box->clear();
    over = false;
    opener.OpenFile(QString::fromStdString(path));
    while (!over) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  });
  std::printf("%-44s %6.3f s  (%lld characters in the box)\n", what, seconds,
              static_cast<long long>(box->document()->characterCount() - 1));
}

void TimeRefusal(const char* what, const std::string& bytes, const char* name) {
  tovrin::DocumentResult result;
  const double seconds = Seconds([&] { result = tovrin::ReadDocumentBytes(bytes, name); });
  std::printf("%-44s %6.1f ms  (%s)\n", what, seconds * 1000,
              result ? "read!" : std::string(tovrin::DocumentFaultReason(result.error.fault)).c_str());
}


// A Markdown book of chapters, large enough for an EPUB over kEpubBytes.
std::string Book() {
  const std::string gpl = ReadFile(TOVRIN_TEST_DATA "/words/gpl-3.txt");
  std::string book = "---\ntitle: Long Book\n---\n";
  for (int chapter = 1; book.size() < 3 * kEpubBytes; ++chapter)
    book += "\n# Chapter " + std::to_string(chapter) + "\n\n" + gpl;
  return book;
}

void Bombs() {
  using tovrin::test::MakeZip;
  using tovrin::test::WordDocumentXml;
  const std::string paragraph = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
  const std::string spaces(256u << 20, ' ');  // 256 MiB of spaces, 250 KB deflated
  TimeRefusal("DOCX entry claiming 10 GB", MakeZip({{"word/document.xml", WordDocumentXml(paragraph), true, 10ull << 30}}), "b.docx");
  TimeRefusal("DOCX entry of 256 MiB claiming 1 KB", MakeZip({{"word/document.xml", spaces, true, 1024}}), "b.docx");
  TimeRefusal("DOCX billion laughs", tovrin::test::MakeDocx(tovrin::test::EntityBombDocumentXml()), "b.docx");
  TimeRefusal("HTML nested 1,000,000 deep", Repeat("<div>", 1000000), "b.html");
  TimeRefusal("DOCX nested 1,000,000 deep", tovrin::test::MakeDocx(WordDocumentXml(Repeat("<w:sdt><w:sdtContent>", 1000000))), "b.docx");
  TimeRefusal("EPUB chapter nested 1,000,000 deep",
              tovrin::test::MakeEpub({"B", {{"a.xhtml", Repeat("<div>", 1000000)}}}), "b.epub");
}

}  // namespace

// The pages enscript wrote: one "%%Page:" comment each.
size_t PostScriptPages(const std::string& path) {
  const std::string ps = ReadFile(path);
  size_t pages = 0;
  for (size_t at = ps.find("\n%%Page:"); at != std::string::npos; at = ps.find("\n%%Page:", at + 1)) ++pages;
  return pages;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TempDir dir;
  WriteFile(dir.File("long.txt"), License(kPdfPages / 10 + 1));
  if (Make({"/usr/bin/enscript", "-q", "-o", dir.File("long.ps"), dir.File("long.txt")}) &&
      Make({"/usr/bin/ps2pdf", dir.File("long.ps"), dir.File("long.pdf")})) {
    const std::string what = "PDF of " + std::to_string(PostScriptPages(dir.File("long.ps"))) + " pages by enscript";
    TimeFile(what.c_str(), dir.File("long.pdf"));
    TimeIntoTextBox("  the same into the window's text box", dir.File("long.pdf"));
  }
  WriteFile(dir.File("book.md"), Book());
  if (Make({"/usr/bin/pandoc", "--quiet", dir.File("book.md"), "-o", dir.File("book.epub")}))
  {
    TimeFile("EPUB over 500 KB by pandoc", dir.File("book.epub"));
    TimeIntoTextBox("  the same into the window's text box", dir.File("book.epub"));
  }
  Bombs();
  return 0;
}
