#pragma once
// The two marks drawn over the text being read: a sentence in blue and a
// word in red (while shown, the word hides a background colour of the text
// under it). They are the text box's extra selections, so no character's
// format changes and nothing reaches the undo history; the text looks as it
// did once they are cleared. The marks follow the user's edits.
//
// Other extra selections of the text box are left in place.

#include <QList>
#include <QTextEdit>

#include "text/spoken_text.h"

namespace tovrin {

class CReadingMarks {
 public:
  static const QColor kSentenceColor;  // RGB(0, 0, 255)
  static const QColor kWordColor;      // RGB(255, 0, 0)

  explicit CReadingMarks(QTextEdit* textBox);

  // Each call replaces its mark; an empty range takes it away. Ranges are
  // text-box positions, cut to the document.
  void Show(TextRange sentence, TextRange word);
  void ShowSentence(TextRange range);
  void ShowWord(TextRange range);
  void Clear();
  // Text kept from sight (drawn in the box's own background colour, over
  // the marks), e.g. what dictation has not read yet; an empty range shows
  // everything. Clear leaves it as it is.
  void SetConcealed(TextRange range);

  // Where the marks now stand; empty when there is none. Edits of the text
  // box move them with their text.
  TextRange sentence() const { return Span(sentence_); }
  TextRange word() const { return Span(word_); }
  TextRange concealed() const { return Span(concealed_); }

 private:
  // A range as two cursors: one cursor selecting across table cells would
  // be turned into a selection of whole cells. Null cursors when not shown.
  struct Mark {
    QTextCursor start, end;
  };
  TextRange Span(const Mark& mark) const;
  Mark MarkOf(TextRange range) const;
  void Redraw();
  // The mark's text block by block (one extra selection across table cells
  // would mark whole cells), leaving out the part under `hole`.
  void AddPieces(TextRange range, const QTextCharFormat& format, TextRange hole,
                 QList<QTextEdit::ExtraSelection>& out) const;

  QTextEdit* textBox_;
  Mark sentence_, word_, concealed_;
};

}  // namespace tovrin
