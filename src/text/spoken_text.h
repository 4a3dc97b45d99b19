#pragma once
// The text box's raw text as the voice gets it, and the white space that a
// coloured sentence does not take in. Pure logic: no widgets.
// The document's markers are those of core/document_marks.h.

#include <string>
#include <string_view>

namespace tovrin {

// The raw text with every marker replaced by one space or one line break,
// so a position in the result is the same position in the document. A soft
// line break of hard-wrapped prose (text/line_breaks.h) becomes a space: the
// voice reads on. A hard break after text that no punctuation closes (a
// heading, a list item) becomes an ideographic full stop, which eSpeak takes
// as the end of a sentence without a space after it: the voice pauses there
// as at a full stop.
std::u16string EngineText(std::u16string_view raw);

// The raw text as subtitles show it, unit for unit: every marker one space
// or one line break, as in EngineText, but no full stop put in for a pause.
std::u16string ShownText(std::u16string_view raw);

// The text box's plain text in UTF-8, as QTextDocument::toPlainText would
// give it, made from its raw text without a second copy of that: frame marks
// and line and paragraph breaks become "\n", a non-breaking space a space,
// a picture stays U+FFFC; an unpaired surrogate becomes "?".
std::string PlainTextUtf8(std::u16string_view raw);

// A line or paragraph break: \n, \r, and the document's U+2028 and U+2029.
bool IsLineBreak(char16_t c);

// White space at the ends of a sentence: blanks, line breaks and the
// document's markers other than pictures.
bool IsSpokenSpace(char16_t c);

struct TextRange {
  int start = 0;
  int end = 0;  // one past the last unit
  bool operator==(const TextRange&) const = default;
};

// [start, end) without white space at either end; empty (start == end)
// when nothing else is in it. The range is first cut to the text.
TextRange TrimmedRange(std::u16string_view text, int start, int end);

}  // namespace tovrin
