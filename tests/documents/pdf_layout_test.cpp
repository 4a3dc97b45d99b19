// Running lines and paragraphs on made-up pages: A4 in points, body lines
// 10 points high and 12 apart, from x = 72 to about 520.
#include "documents/pdf_layout.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

constexpr double kHeight = 842;

PdfLine Line(const char* text, double top, double left = 72, double right = 520, double height = 10) {
  return {QString::fromUtf8(text), QRectF(left, top, right - left, height)};
}

// Body lines from y = 100 down, 12 points apart.
std::vector<PdfLine> Body(std::initializer_list<const char*> texts, double top = 100) {
  std::vector<PdfLine> lines;
  // The comma keeps both steps in the loop without braces. With the default top, the lines start
  // at 100, 112, 124 and so on, with 2 points between one line's bottom and the next one's top.
  for (const char* t : texts) lines.push_back(Line(t, top)), top += 12;
  return lines;
}

PdfPage Page(std::vector<PdfLine> lines) { return {kHeight, std::move(lines)}; }

// A "|" follows each line that was kept. Page breaks are not marked, so the expected strings run
// across the pages.
std::string Texts(const std::vector<PdfPage>& pages) {
  std::string out;
  for (const PdfPage& page : pages)
    for (const PdfLine& line : page.lines) out += line.text.toStdString() + "|";
  return out;
}

std::string Joined(const std::vector<PdfPage>& pages) {
  ParagraphText text;
  JoinParagraphs(pages, text);
  return text.Utf8();
}

TEST(PdfLayout, RunningHeadersFootersAndPageNumbersGo) {
  // Makes count pages, numbered from 1, with the line "body" at y = 100 and whatever lineOnPage
  // returns for that number. Those extra lines are appended after the body even when they lie
  // above it, so the code under test has to go by position and not by order in the list.
  auto pages = [](int count, auto lineOnPage) {
    std::vector<PdfPage> out;
    for (int i = 1; i <= count; ++i) {
      std::vector<PdfLine> lines = Body({"body"});
      for (PdfLine line : lineOnPage(i)) lines.push_back(line);
      out.push_back(Page(lines));
    }
    return out;
  };
  struct Case { const char* name; std::vector<PdfPage> pages; std::string kept; };
  // Repetition alone is not enough to drop a line: "body" is on each page at the same height and
  // stays, as does "Exercise" in the middle. Near an edge, digits may differ, so "Page 5 of 15"
  // and "Page 10 of 15" count as the same footer. A single page has nothing to compare with, so
  // there a line goes if it looks like a page number or belongs to a print header with a date and
  // time.
  const Case cases[] = {
      {"enscript's header: file, date and page number",
       pages(4, [](int i) { return std::vector<PdfLine>{Line("/tmp/gpl-3.txt", 41, 23, 239), Line("Fri Dec 18 23:31:30 2026", 41, 284, 428),
                                                         Line(std::to_string(i).c_str(), 41, 473, 480)}; }),
       "body|body|body|body|"},
      {"a footer with a changing page number",
       pages(3, [](int i) { return std::vector<PdfLine>{Line(("Page " + std::to_string(i * 5) + " of 15").c_str(), 800)}; }),
       "body|body|body|"},
      {"a header on both pages of two", pages(2, [](int) { return std::vector<PdfLine>{Line("Unit 4 Reading", 30)}; }),
       "body|body|"},
      {"a lone page number on a single page", pages(1, [](int) { return std::vector<PdfLine>{Line("- 12 -", 805)}; }),
       "body|"},
      {"lower-case roman page numbers", pages(1, [](int) { return std::vector<PdfLine>{Line("xiv", 805)}; }), "body|"},
      {"a repeated line away from the edges stays",
       pages(3, [](int) { return std::vector<PdfLine>{Line("Exercise", 400)}; }), "body|Exercise|body|Exercise|body|Exercise|"},
      {"a header on one page alone stays", pages(1, [](int) { return std::vector<PdfLine>{Line("Chapter One", 30)}; }),
       "body|Chapter One|"},
      {"edge lines that differ stay",
       pages(3, [](int i) { return std::vector<PdfLine>{Line(i == 1 ? "Alpha" : i == 2 ? "Beta" : "Gamma", 30)}; }),
       "body|Alpha|body|Beta|body|Gamma|"},
      {"a single page's print header, file name and all",
       pages(1, [](int) { return std::vector<PdfLine>{Line("BSD", 41, 23, 40), Line("Thu Aug 26 12:06:20 1999", 41, 86, 230)}; }),
       "body|"},
      {"a time in the first line of the text stays",
       {Page({Line("Meeting at 10:30 today", 60), Line("in room 4.", 72)})}, "Meeting at 10:30 today|in room 4.|"},
      {"a capital I at the edge is a word", pages(1, [](int) { return std::vector<PdfLine>{Line("I", 805)}; }), "body|I|"},
  };
  // Copied on purpose: DropRunningLines changes the pages in place, and the table is const.
  for (Case c : cases) {
    DropRunningLines(c.pages);
    EXPECT_EQ(Texts(c.pages), c.kept) << c.name;
  }
}

TEST(PdfLayout, LinesJoinIntoParagraphs) {
  struct Case { const char* name; std::vector<PdfPage> pages; std::string text; };
  // Layout decides where a paragraph ends. Tops at 100 and 124 leave a gap of 14 points instead of
  // 2, an indent moves the left edge from 72 to 90, and a short line ends at 200 of 520 with a
  // full stop. The second column jumps back up to y = 100, yet the sentence goes on. A hyphen at a
  // line's end is dropped, as in "infor-" and "mation", unless a capital follows or the document
  // spells the word with it elsewhere, as with "well-known".
  const Case cases[] = {
      {"hard-wrapped lines", {Page(Body({"The first line", "goes on here", "and ends."}))}, "The first line goes on here and ends."},
      {"a blank line between paragraphs",
       {Page({Line("One paragraph.", 100), Line("Another one", 124), Line("goes on.", 136)})},
       "One paragraph.\n\nAnother one goes on."},
      {"an indented first line",
       {Page({Line("the end of one.", 100), Line("The next one", 112, 90), Line("continues.", 124)})},
       "the end of one.\n\nThe next one continues."},
      {"a short line that ends a sentence",
       {Page({Line("a full line of text", 100), Line("stops here.", 112, 72, 200), Line("New paragraph", 124)})},
       "a full line of text stops here.\n\nNew paragraph"},
      {"a heading in a larger type",
       {Page({Line("Chapter Two", 80, 72, 300, 18), Line("It was a dark", 110), Line("night.", 122)})},
       "Chapter Two\n\nIt was a dark night."},
      {"a paragraph goes on across a page",
       {Page(Body({"the sentence runs to the"})), Page(Body({"next page and ends."}))},
       "the sentence runs to the next page and ends."},
      {"a page that ends a sentence ends the paragraph",
       {Page(Body({"the end."})), Page(Body({"A new start."}))}, "the end.\n\nA new start."},
      {"a second column goes on",
       {Page({Line("left column text", 100, 72, 290), Line("that wraps", 112, 72, 290), Line("to the right", 100, 310, 520)})},
       "left column text that wraps to the right"},
      {"a word hyphenated at a line's end", {Page(Body({"the infor-", "mation age"}))}, "the information age"},
      {"a word the document spells with a hyphen",
       {Page(Body({"a well-known fact", "is well-", "known here"}))}, "a well-known fact is well-known here"},
      {"a hyphen before a capital", {Page(Body({"the Anglo-", "Saxon kings"}))}, "the Anglo-Saxon kings"},
      {"a dash after a space", {Page(Body({"wait -", "then go"}))}, "wait - then go"},
      {"a soft hyphen", {Page(Body({"recog\u00AD", "nised"}))}, "recognised"},
      {"an em dash at a line's end", {Page(Body({"and then\u2014", "silence"}))}, "and then\u2014silence"},
  };
  // Joined starts with a fresh ParagraphText for each case, so no text carries over from one to
  // the next.
  for (const Case& c : cases) EXPECT_EQ(Joined(c.pages), c.text) << c.name;
}

}  // namespace
}  // namespace tovrin
