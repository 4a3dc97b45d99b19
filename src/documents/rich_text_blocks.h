#pragma once
// A chapter read through QTextDocument (HTML, Markdown, EPUB chapters):
// every block of the document becomes a paragraph, in document order, the
// cells of a table row by row; the first heading with text is kept for a
// chapter title.

#include <QString>

#include "documents/paragraph_text.h"

class QTextDocument;

namespace tovrin {

struct RichTextChapter {
  QString title;         // the document's own title (<title>, front matter); may be empty
  QString firstHeading;  // may be empty
  ParagraphText text;
};

void ReadBlocks(const QTextDocument& document, RichTextChapter& chapter);

}  // namespace tovrin
