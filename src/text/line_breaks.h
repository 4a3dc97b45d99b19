#pragma once
// Which line breaks of a text end a sentence. A blank line, a break before a
// list item, a break after a line with room left for the next line's first
// word (a heading, the last line of a paragraph, a line of a poem) and a
// table cell boundary end one: they are hard. A break inside flowing,
// hard-wrapped prose (mail, text taken from a PDF, a plain-text book) is
// soft: it is read and coloured as a space. Positions are UTF-16 units of
// the text, the text box's positions. Pure logic.

#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

// White space within a line: blanks, tabs, the non-breaking and the
// ideographic space, a byte order mark; no line break.
bool IsBlankInLine(char16_t c);

struct LineBreak {
  int pos = 0;
  int length = 1;  // 2 for CR LF
  bool hard = true;
};

// Every line break of the text in order: \n, \r, CR LF, U+2028 and U+2029
// (the text box's paragraph break), and the table markers U+FDD0 and U+FDD1,
// which are always hard.
std::vector<LineBreak> FindLineBreaks(std::u16string_view text);

// The text with every soft break turned into spaces, one for each unit, so
// a position in the result is the same position in the text.
std::u16string FlowWrappedLines(std::u16string_view text);
// The same without a copy, for a long text.
void FlowWrappedLinesInPlace(std::u16string& text);

// A line that begins (after blanks) a list item: a bullet (- * + • · ‣ ◦ ▪ ●)
// or a number or single letter with . or ), or one in brackets, then a blank.
bool StartsListItem(std::u16string_view line);

}  // namespace tovrin
