#pragma once
// An opened document: its title and its chapters as plain text, ready for
// the text box. Most formats give one chapter; an EPUB gives the chapters
// of its spine in reading order, each with its own title.
//
// Chapter text is UTF-8 with "\n" line ends. Paragraphs - headings, list
// items and table cells among them - are separated by one empty line
// (kParagraphSeparator), so the text box shows them apart; a line break
// inside a paragraph (a poem's lines, <br>) is a single "\n". White space
// inside a paragraph is one space. A plain text file comes as it stands:
// its own line breaks, only CR LF and CR made "\n".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

enum class DocumentFormat { PlainText, Rtf, Html, Markdown, Docx, Epub, Pdf };

inline constexpr std::string_view kParagraphSeparator = "\n\n";

struct DocumentChapter {
  std::string title;  // never empty
  std::string text;   // never without a word
};

struct Document {
  DocumentFormat format = DocumentFormat::PlainText;
  std::string title;                      // never empty: at worst the file's name
  std::vector<DocumentChapter> chapters;  // at least one
};

// The title to propose when the chapter is saved: the document's title, and
// "<book> – <chapter>" for a document of several chapters.
std::string ProposedTitle(const Document& document, std::size_t chapter);

// Every chapter one after the other, paragraphs apart: for a reader that
// takes a whole book at once.
std::string WholeText(const Document& document);

}  // namespace tovrin
