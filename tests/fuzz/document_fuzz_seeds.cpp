// Writes the first corpus of each document fuzzer into DIR/<fuzzer>/: small
// files of each format made by the test fixtures, so the fuzzers start
// from inputs that reach deep into the readers.
// Usage: document_fuzz_seeds DIR
#include <QGuiApplication>
#include <filesystem>

#include "document_fixtures.h"
#include "encode_text.h"
#include "pdf_fixtures.h"
#include "temp_dir.h"

namespace {

using namespace tovrin::test;

const std::string kEnglish = "Read this aloud, twice.\nThe quick brown fox jumps over the lazy dog.\n";
const std::string kChinese = "学习英语最好的方法是每天坚持朗读。我们可以先听录音，然后跟着读。\n";


// Leaves li and td elements unclosed and puts a "</p>" inside a script string, next to a hidden
// paragraph, a comment and the header, navigation and footer around the article.
const std::string kPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Page &amp; title</title><style>p{}</style>"
    "<script>var x = '</p>';</script></head><body><header>Site</header><nav><a href=/>Home</a></nav>"
    "<main><article><h1>Heading</h1><p>One <b>bold</b> word<br>and a line.</p><ul><li>one<li>two</ul>"
    "<table><tr><td>a<td>b</table><p hidden>no</p><!-- comment --></article></main><footer>f</footer></body></html>";

// Front matter comes first, then one of each block: heading, nested list, quote, table and fenced
// code.
const std::string kMarkdown =
    "---\ntitle: Notes\n---\n# Title\n\nSome *em* and **strong** `code` [link](x).\n\n- one\n  - two\n\n"
    "> quote\n\n| a | b |\n|---|---|\n| c | d |\n\n```\ncode\n```\n";

// Mixes plain runs with text of other kinds: a deletion, a field instruction, and a text box whose
// mc:Choice has an mc:Fallback beside it.
const std::string kWordBody =
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:numPr><w:ilvl w:val=\"0\"/></w:numPr></w:pPr>"
    "<w:r><w:t>Title</w:t></w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">a </w:t><w:tab/><w:br/>"
    "<w:t>b</w:t></w:r><w:del><w:r><w:delText>x</w:delText></w:r></w:del><w:r><w:instrText>PAGE</w:instrText>"
    "</w:r><w:r><mc:AlternateContent><mc:Choice><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p>"
    "</w:txbxContent></mc:Choice><mc:Fallback>fallback</mc:Fallback></mc:AlternateContent></w:r></w:p>"
    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";

// The table of contents names the first and third chapters but not b.xhtml. The third has a
// percent-encoded space in its path, and its entry adds a fragment, so looking it up takes more
// than comparing strings.
EpubBook Book(bool nav) {
  return {"Book", {{"text/a.xhtml", Xhtml("<h1>One</h1><p>First.</p>")}, {"b.xhtml", Xhtml("<p>Second.</p>"), false},
                   {"c%20d.xhtml", Xhtml("<section><h2>Three</h2><p>Third.</p></section>")}},
          {{"text/a.xhtml", "Chapter One"}, {"c%20d.xhtml#x", "Chapter Three"}}, nav};
}

// Creates the folder with its parents first; one that already exists is no error, so several seeds
// can share it.
void Write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  WriteFile((folder / name).string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Has to come before the QGuiApplication, which picks its platform plugin when constructed. With
  // offscreen no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::filesystem::path dir = argv[1];
  // Each seed is named after its encoding.
  for (const char* encoding : {"UTF-8", "GBK", "BIG5", "UTF-16LE", "UTF-16BE", "UTF-16", "CP1252", "SHIFT_JIS", "KOI8-R"})
    Write(dir / "text_decoding", encoding, EncodeText(kEnglish + (std::string(encoding) == "CP1252" ? "" : kChinese), encoding));
  Write(dir / "html", "page.html", kPage);
  Write(dir / "html", "chapter.xhtml", Xhtml("<p>Tom &amp; Jerry&#8212;again</p>"));
  Write(dir / "markdown", "notes.md", kMarkdown);
  // This fuzzer reads the bare XML of the main part, so its seed is not zipped; the .docx seed
  // further down wraps the same body in an archive.
  Write(dir / "docx_body", "document.xml", WordDocumentXml(kWordBody));
  Write(dir / "epub", "epub3.epub", MakeEpub(Book(true)));
  Write(dir / "epub", "epub2.epub", MakeEpub(Book(false)));
  // Both pages carry the same header and a page number line, and "para-" and "graph." split a word
  // over two lines, which gives the layout code something to join and to drop. The bytes serve two
  // fuzzers.
  const std::string pdf = MakeTextPdf({{{"A first line", "goes on.", "", "New para-", "graph."}, "Header", "Page #"},
                                       {{"Second page."}, "Header", "Page #"}}, "Title");
  Write(dir / "pdf", "text.pdf", pdf);
  // The entry point's first byte picks the name: 0 .txt, 1 .html, 2 .md, 3 .docx, 4 .epub, 5 .pdf, 6 .rtf.
  Write(dir / "document", "text", std::string(1, 0) + EncodeText(kChinese, "GBK"));
  // The leading escape is the selector byte, which the fuzzer strips before reading. It must stay
  // in step with the order of kNames there: 1 picks "a.html".
  Write(dir / "document", "html", "\1" + kPage);
  Write(dir / "document", "markdown", "\2" + kMarkdown);
  Write(dir / "document", "docx", "\3" + MakeDocx(WordDocumentXml(kWordBody)));
  Write(dir / "document", "epub", "\4" + MakeEpub(Book(true)));
  Write(dir / "document", "pdf", "\5" + pdf);
  Write(dir / "document", "rtf", "\6{\\rtf1\\ansi One\\par Two}");
  return 0;
}
