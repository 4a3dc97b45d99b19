/*
 * Builds one-chapter documents from RTF, HTML, Markdown and plain text, and decides from content
 * and name whether a text is HTML or Markdown. Each reader gathers its text, answers NoText when
 * nothing readable is left, and otherwise ends in OneChapter, which uses one title for both the
 * document and its chapter. RTF arrives as raw bytes and is fed through a sink; the other three
 * start from text already decoded, and HTML takes the raw bytes as well because its declared
 * charset may replace a guessed decoding.
 */
#include "documents/text_documents.h"

#include <QFileInfo>

#include "core/ascii_case.h"
#include "documents/document_title.h"
#include "documents/html_reader.h"
#include "documents/markdown_reader.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_sink.h"

namespace tovrin {
namespace {

// RTF paragraphs and line breaks as the other formats give them.
class RtfParagraphSink : public IRtfSink {
 public:
  // Keeps a reference, so the ParagraphText must outlive the sink.
  explicit RtfParagraphSink(ParagraphText& out) : out_(out) {}
  void Text(std::string_view utf8, const RtfCharFormat&) override { paragraph_.append(utf8); }
  void ParagraphEnd(const RtfParaFormat&) override { Flush(); }
  void LineBreak() override { paragraph_ += '\n'; }
  void Picture(const RtfPicture&, const RtfCharFormat&) override {}
  // Text after the last paragraph mark is still in the buffer here and would be lost without this
  // flush.
  void End(const RtfParaFormat&) override { Flush(); }

 private:
  void Flush() {
    out_.Add(QString::fromStdString(paragraph_));
    paragraph_.clear();
  }
  ParagraphText& out_;
  std::string paragraph_;
};

// Only what follows the last dot, in lower case: "Notes.v2.MD" gives "md", and a name without a
// dot gives an empty string.
std::string Extension(std::string_view name) {
  return AsciiLowerCopy(QFileInfo(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))).suffix().toStdString());
}

// The text moves into the document: a list initialiser would copy it.
DocumentResult OneChapter(DocumentFormat format, const QString& title, std::string text) {
  Document document{format, title.toStdString(), {}};
  document.chapters.push_back({document.title, std::move(text)});
  return {std::move(document), {}};
}

DocumentResult FromRichText(DocumentFormat format, const RichTextChapter& chapter, std::string_view name) {
  if (chapter.text.empty()) return {std::nullopt, {DocumentFault::NoText, {}}};
  return OneChapter(format, FirstTitle({chapter.title, chapter.firstHeading}, name), chapter.text.Utf8());
}

// The character after the tag must end its name, so "<p" accepts "<p>" but not "<pre>". The
// comparison is exact, so the text has to be in lower case already.
bool StartsWithTag(std::string_view text, std::string_view tag) {
  if (!text.starts_with(tag)) return false;
  return text.size() == tag.size() || text[tag.size()] == ' ' || text[tag.size()] == '>' || text[tag.size()] == '\n';
}

}  // namespace

DocumentResult ReadRtfDocument(std::string_view rtf, std::string_view name) {
  ParagraphText text;
  RtfParagraphSink sink(text);
  ReadRtf(rtf, sink);
  if (text.empty()) return {std::nullopt, {DocumentFault::NoText, {}}};
  return OneChapter(DocumentFormat::Rtf, NameTitle(name), text.Utf8());
}

bool LooksLikeHtml(std::string_view text, std::string_view name) {
  const size_t start = text.find_first_not_of(" \t\r\n\f");
  if (start == std::string_view::npos || text[start] != '<') return false;
  const std::string head = AsciiLowerCopy(text.substr(start, 1024));
  if (head.starts_with("<!doctype html") || StartsWithTag(head, "<html")) return true;
  // An XML declaration or a comment can open other kinds of file, so an html tag must also appear
  // within the 1024 bytes kept in head.
  if ((head.starts_with("<?xml") || head.starts_with("<!--")) && head.find("<html") != std::string::npos) return true;
  // The extension counts only here, once the text is known to begin with '<'.
  const std::string extension = Extension(name);
  if (extension == "html" || extension == "htm" || extension == "xhtml" || extension == "xht") return true;
  static constexpr std::string_view kBlockTags[] = {"<head", "<body", "<meta", "<title", "<p", "<div", "<h1",
                                                    "<h2", "<h3", "<pre", "<table", "<ul", "<ol", "<section",
                                                    "<article", "<blockquote"};
  for (std::string_view tag : kBlockTags)
    if (StartsWithTag(head, tag)) return true;
  return false;
}

bool IsMarkdownName(std::string_view name) {
  static constexpr std::string_view kExtensions[] = {"md", "markdown", "mdown", "mkd", "mkdn", "mdwn", "mdtxt"};
  const std::string extension = Extension(name);
  for (std::string_view e : kExtensions)
    if (extension == e) return true;
  return false;
}

DocumentResult ReadHtmlDocument(const DecodedText& text, std::string_view bytes, std::string_view name) {
  const std::string utf8 = HtmlWithDeclaredCharset(text, bytes);
  RichTextChapter chapter;
  if (std::optional<DocumentError> error = ReadHtmlChapter(utf8, chapter)) return {std::nullopt, *error};
  return FromRichText(DocumentFormat::Html, chapter, name);
}

DocumentResult ReadMarkdownDocument(const DecodedText& text, std::string_view name) {
  RichTextChapter chapter;
  ReadMarkdownChapter(text.utf8, chapter);
  return FromRichText(DocumentFormat::Markdown, chapter, name);
}

DocumentResult ReadPlainTextDocument(DecodedText text, std::string_view name) {
  // Line ends made "\n" in place: the text is held once.
  std::string& lines = text.utf8;
  // The write position never passes the read position, so no unread character is overwritten.
  // "\r\n" loses its "\r" and a lone "\r" becomes "\n": "a\r\nb\rc" shrinks from 6 characters to
  // the 5 of "a\nb\nc".
  size_t kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const char c = lines[i];
    if (c != '\r') lines[kept++] = c;
    else if (i + 1 >= lines.size() || lines[i + 1] != '\n') lines[kept++] = '\n';
  }
  lines.resize(kept);
  if (lines.find_first_not_of(" \t\n\f\v") == std::string::npos) return {std::nullopt, {DocumentFault::NoText, {}}};
  return OneChapter(DocumentFormat::PlainText, NameTitle(name), std::move(lines));
}

}  // namespace tovrin
