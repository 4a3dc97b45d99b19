/*
 * Separates a leading front matter block from the Markdown and takes the title from it, then has
 * Qt parse the rest and ReadBlocks() gather the paragraphs. Without a complete block the whole
 * text is imported and no title is set from front matter.
 */
#include "documents/markdown_reader.h"

#include <QTextDocument>

namespace tovrin {
namespace {

// The front matter's end ("---" or "..." on a line of its own) or npos.
size_t FrontMatterEnd(std::string_view text) {
  // Only the very first line can open a block; further down "---" is ordinary Markdown.
  if (!text.starts_with("---\n") && !text.starts_with("---\r\n")) return std::string_view::npos;
  for (size_t line = text.find('\n') + 1; line < text.size();) {
    size_t next = text.find('\n', line);
    if (next == std::string_view::npos) next = text.size();
    std::string_view content = text.substr(line, next - line);
    if (content.ends_with('\r')) content.remove_suffix(1);
    // The minimum covers a closing line without a newline, where `next` is already the size of the
    // text.
    if (content == "---" || content == "...") return std::min(next + 1, text.size());
    line = next + 1;
  }
  return std::string_view::npos;
}

QString FrontMatterTitle(std::string_view frontMatter) {
  for (size_t line = 0; line < frontMatter.size();) {
    size_t next = frontMatter.find('\n', line);
    if (next == std::string_view::npos) next = frontMatter.size();
    const std::string_view content = frontMatter.substr(line, next - line);
    if (content.starts_with("title:")) {
      // Trimming also removes the '\r' of a CRLF line.
      QString title = QString::fromUtf8(content.substr(6)).trimmed();
      // The length test spares a lone quote, which is both the first and the last character.
      if (title.size() >= 2 && (title.front() == u'"' || title.front() == u'\'') && title.back() == title.front())
        title = title.mid(1, title.size() - 2);
      return title;
    }
    line = next + 1;
  }
  return {};
}

}  // namespace

void ReadMarkdownChapter(std::string_view utf8, RichTextChapter& chapter) {
  if (const size_t end = FrontMatterEnd(utf8); end != std::string_view::npos) {
    chapter.title = FrontMatterTitle(utf8.substr(0, end));
    utf8.remove_prefix(end);
  }
  QTextDocument document;
  document.setMarkdown(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                       QTextDocument::MarkdownDialectGitHub);
  ReadBlocks(document, chapter);
}

}  // namespace tovrin
