/*
 * Keeps one sentence's word verdicts as pairs of text cursors and draws them as underlines through
 * the text box's extra selections. Show replaces the stored pairs and Clear drops them; Redraw
 * then rebuilds the box's list from other owners' selections plus these. Because the cursors move
 * with edits, marks() reports current positions, not those once given to Show.
 */
#include "workspace/hearing_marks.h"

#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace tovrin {
namespace {

// Tells our extra selections from any other of the text box.
constexpr int kHearingProperty = QTextFormat::UserProperty + 0x7E1;

}  // namespace

const QColor CHearingMarks::kHeardColor(0, 160, 0);
const QColor CHearingMarks::kMissedColor(150, 150, 150);

CHearingMarks::CHearingMarks(QTextEdit* textBox) : textBox_(textBox) {}

void CHearingMarks::Show(const std::vector<scoring::WordMark>& marks) {
  marks_.clear();
  QTextDocument* doc = textBox_->document();
  // The count includes the final paragraph separator, so "abc" counts 4 and its last cursor
  // position is 3.
  const int documentEnd = doc->characterCount() - 1;
  for (const scoring::WordMark& m : marks) {
    if (m.hearing == scoring::WordHearing::Unknown) continue;
    const int start = std::clamp(m.start, 0, documentEnd);
    // With start as the lower bound, a reversed or outlying range becomes empty and is skipped: 5
    // to 9 in a text ending at 3 gives 3 to 3.
    const int end = std::clamp(m.end, start, documentEnd);
    if (start == end) continue;
    Mark mark{QTextCursor(doc), QTextCursor(doc), m.hearing};
    mark.start.setPosition(start);
    mark.end.setPosition(end);
    marks_.push_back(mark);
  }
  Redraw();
}

void CHearingMarks::Clear() {
  if (marks_.empty()) return;
  marks_.clear();
  Redraw();
}

std::vector<scoring::WordMark> CHearingMarks::marks() const {
  std::vector<scoring::WordMark> out;
  for (const Mark& m : marks_)
    if (m.start.document() == textBox_->document()) out.push_back({m.start.position(), m.end.position(), m.hearing});
  return out;
}

void CHearingMarks::Redraw() {
  QList<QTextEdit::ExtraSelection> all;
  for (const QTextEdit::ExtraSelection& other : textBox_->extraSelections())
    if (!other.format.hasProperty(kHearingProperty)) all.append(other);
  for (const Mark& m : marks_) {
    // Deleting a marked word brings its cursors together, and a replaced document leaves them
    // behind; neither is drawn.
    if (m.start.document() != textBox_->document() || m.end.position() <= m.start.position()) continue;
    QTextEdit::ExtraSelection piece;
    piece.format.setProperty(kHearingProperty, true);
    piece.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    piece.format.setUnderlineColor(m.hearing == scoring::WordHearing::Heard ? kHeardColor : kMissedColor);
    piece.cursor = QTextCursor(textBox_->document());
    piece.cursor.setPosition(m.start.position());
    piece.cursor.setPosition(m.end.position(), QTextCursor::KeepAnchor);
    // Ours go first: the reading's marks and what dictation conceals lie over them.
    all.prepend(piece);
  }
  textBox_->setExtraSelections(all);
}

}  // namespace tovrin
