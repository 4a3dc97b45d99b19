#include "workspace/reading_marks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace tovrin {
namespace {

// Tells our extra selections from any other of the text box.
constexpr int kMarkProperty = QTextFormat::UserProperty + 0x7E0;

int DocumentEnd(const QTextDocument* doc) { return doc->characterCount() - 1; }

}  // namespace

const QColor CReadingMarks::kSentenceColor(0, 0, 255);
const QColor CReadingMarks::kWordColor(255, 0, 0);

CReadingMarks::CReadingMarks(QTextEdit* textBox) : textBox_(textBox) {}

void CReadingMarks::Show(TextRange sentence, TextRange word) {
  sentence_ = MarkOf(sentence);
  word_ = MarkOf(word);
  Redraw();
}

void CReadingMarks::ShowSentence(TextRange range) {
  sentence_ = MarkOf(range);
  Redraw();
}

void CReadingMarks::ShowWord(TextRange range) {
  word_ = MarkOf(range);
  Redraw();
}

void CReadingMarks::Clear() {
  sentence_ = word_ = Mark();
  Redraw();
}

void CReadingMarks::SetConcealed(TextRange range) {
  concealed_ = MarkOf(range);
  Redraw();
}

TextRange CReadingMarks::Span(const Mark& mark) const {
  if (mark.start.isNull() || mark.start.document() != textBox_->document()) return {};
  const int start = mark.start.position();
  return {start, std::max(start, mark.end.position())};
}

CReadingMarks::Mark CReadingMarks::MarkOf(TextRange range) const {
  QTextDocument* doc = textBox_->document();
  const int start = std::clamp(range.start, 0, DocumentEnd(doc));
  const int end = std::clamp(range.end, start, DocumentEnd(doc));
  if (start == end) return {};
  Mark mark{QTextCursor(doc), QTextCursor(doc)};
  mark.start.setPosition(start);
  mark.end.setPosition(end);
  return mark;
}

void CReadingMarks::Redraw() {
  QList<QTextEdit::ExtraSelection> all;
  const QList<QTextEdit::ExtraSelection> before = textBox_->extraSelections();
  // Entries left from a document the text box no longer has: the text box
  // would ask each for its place on screen, which a deleted document cannot
  // answer. An equal entry (a null cursor, the same format) spares the
  // question; the text box pairs entries of one place latest first, hence
  // the reverse order.
  for (auto it = before.crbegin(); it != before.crend(); ++it)
    if (it->cursor.isNull()) all.append({QTextCursor(), it->format});
  for (const QTextEdit::ExtraSelection& other : before)
    if (!other.cursor.isNull() && !other.format.hasProperty(kMarkProperty)) all.append(other);
  // The text box skips a selection that only colours text where it touches
  // one drawn before it, as the word touches the sentence around it. The
  // word, drawn last, therefore also has a background, a transparent one;
  // the sentence's pieces never touch each other.
  QTextCharFormat sentence, word;
  sentence.setForeground(kSentenceColor);
  word.setForeground(kWordColor);
  word.setBackground(Qt::transparent);
  AddPieces(Span(sentence_), sentence, Span(word_), all);
  AddPieces(Span(word_), word, {}, all);
  // Last, so nothing drawn before shows through it.
  QTextCharFormat hidden;
  const QColor base = textBox_->palette().color(QPalette::Base);
  hidden.setForeground(base);
  hidden.setBackground(base);
  hidden.setUnderlineStyle(QTextCharFormat::NoUnderline);
  AddPieces(Span(concealed_), hidden, {}, all);
  if (all.isEmpty() && before.isEmpty()) return;
  textBox_->setExtraSelections(all);
}

// The word is left out of the sentence rather than drawn over it, so no
// blue edge shows around a red letter.
void CReadingMarks::AddPieces(TextRange range, const QTextCharFormat& format, TextRange cut,
                              QList<QTextEdit::ExtraSelection>& out) const {
  if (range.start >= range.end) return;
  TextRange parts[2] = {range, {}};
  if (cut.start < cut.end && cut.start < range.end && cut.end > range.start) {
    parts[0] = {range.start, std::max(range.start, cut.start)};
    parts[1] = {std::min(range.end, cut.end), range.end};
  }
  QTextDocument* doc = textBox_->document();
  QTextEdit::ExtraSelection piece;
  piece.format = format;
  piece.format.setProperty(kMarkProperty, true);
  for (const TextRange& part : parts) {
    for (QTextBlock block = doc->findBlock(part.start);
         block.isValid() && block.position() < part.end; block = block.next()) {
      const int from = std::max(part.start, block.position());
      const int to = std::min(part.end, block.position() + block.length() - 1);
      if (from >= to) continue;
      piece.cursor = QTextCursor(doc);
      piece.cursor.setPosition(from);
      piece.cursor.setPosition(to, QTextCursor::KeepAnchor);
      out.append(piece);
    }
  }
}

}  // namespace tovrin
