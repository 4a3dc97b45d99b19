#pragma once
// CHearingMarks: which words of a sentence the learner's repetition brought
// through, drawn under the words: a green underline for a word heard, a grey
// one for a word missed, none for a word the recogniser cannot hear. The
// marks are extra selections of the text box, so no character's format
// changes and the undo history stays as it was; other extra selections are
// kept. They follow the user's edits.

#include <QColor>
#include <QTextCursor>
#include <vector>

#include "scoring/word_matching.h"

class QTextEdit;

namespace tovrin {

class CHearingMarks {
 public:
  static const QColor kHeardColor;   // green
  static const QColor kMissedColor;  // grey

  explicit CHearingMarks(QTextEdit* textBox);

  // One sentence's marks, positions in the text box; replaces the ones before.
  void Show(const std::vector<scoring::WordMark>& marks);
  void Clear();

  // Where the marks stand now, with their verdicts.
  std::vector<scoring::WordMark> marks() const;

 private:
  struct Mark {
    QTextCursor start, end;
    scoring::WordHearing hearing;
  };
  void Redraw();

  QTextEdit* textBox_;
  std::vector<Mark> marks_;
};

}  // namespace tovrin
