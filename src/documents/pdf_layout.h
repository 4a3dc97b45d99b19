#pragma once
// Turns the lines of a PDF's text layer into paragraphs. Pure logic over
// line boxes, so it is tested on made-up pages.
//
// Running headers and footers go first: a line near the top or bottom edge
// whose text comes back at the same height on at least three pages (on
// every page of a two-page document), digits aside, as enscript's date,
// file name and page number do; so does a lone page number near an edge
// ("12", "- 12 -", "Page 3 of 9", "iv"), and, for a page with nothing to
// compare, the page's first or last row of lines when it stands apart from
// the text and carries a print stamp (a time of day or a numeric date).
//
// Lines are then joined into paragraphs. A new paragraph starts after a gap
// well above the usual line spacing, at a change of type size (a heading),
// at an indented first line, and after a line that stops short of its
// neighbours with a sentence's end; where the text moves to a new page or
// column, the paragraph goes on unless the sentence ended there. A word
// hyphenated at a line's end is joined: without its hyphen, unless the
// document spells it with one elsewhere ("well-known") or the next part
// begins with a capital ("Anglo-Saxon").

#include <QRectF>
#include <QString>
#include <vector>

#include "documents/paragraph_text.h"

namespace tovrin {

struct PdfLine {
  QString text;
  QRectF box;  // in points, y growing downwards
};

struct PdfPage {
  double height = 0;
  std::vector<PdfLine> lines;  // in reading order
};

void DropRunningLines(std::vector<PdfPage>& pages);

void JoinParagraphs(const std::vector<PdfPage>& pages, ParagraphText& out);

}  // namespace tovrin
