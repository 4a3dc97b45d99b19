#include "workspace/spoken_highlighter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "speech/settings_store.h"
#include "workspace/sentence_finder.h"

namespace tovrin {
namespace {

const QColor kSentenceColor(0, 0, 255);
const QColor kWordColor(255, 0, 0);

int DocumentEnd(const QTextDocument* doc) { return doc->characterCount() - 1; }

// Pictures and other embedded objects keep their own format: the saved
// format of a text character would turn a picture into a blank.
bool IsObject(const QTextFragment& fragment) {
  return fragment.charFormat().objectType() != QTextFormat::NoObject;
}

void ApplyToRun(QTextDocument* doc, int start, int end, const QTextCharFormat& format,
                bool merge) {
  QTextCursor cursor(doc);
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  if (merge)
    cursor.mergeCharFormat(format);
  else
    cursor.setCharFormat(format);
}

// Formats [start, end) block by block, leaving out embedded objects, so a
// range that crosses table cells formats those characters only (a cursor
// spanning cells would format the whole cells).
void ApplyFormat(QTextDocument* doc, int start, int end, const QTextCharFormat& format,
                 bool merge) {
  end = std::min(end, DocumentEnd(doc));
  for (QTextBlock block = doc->findBlock(std::max(start, 0));
       block.isValid() && block.position() < end; block = block.next()) {
    int runStart = -1, runEnd = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int from = std::max(fragment.position(), start);
      const int to = std::min(fragment.position() + fragment.length(), end);
      if (from >= to) continue;
      if (IsObject(fragment)) {
        if (runStart >= 0) ApplyToRun(doc, runStart, runEnd, format, merge);
        runStart = -1;
        continue;
      }
      if (runStart < 0) runStart = from;
      runEnd = to;
    }
    if (runStart >= 0) ApplyToRun(doc, runStart, runEnd, format, merge);
  }
}

void Colour(QTextDocument* doc, int start, int end, const QColor& colour) {
  QTextCharFormat format;
  format.setForeground(colour);
  ApplyFormat(doc, start, end, format, true);
}

// The format of the first character that is text; a document that starts
// with a picture or a table still gives its coloured text a text format.
QTextCharFormat FirstTextFormat(QTextDocument* doc) {
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (!IsObject(it.fragment())) return it.fragment().charFormat();
  QTextCursor cursor(doc);
  cursor.setPosition(std::min(1, DocumentEnd(doc)));
  return cursor.charFormat();
}

}  // namespace

CSpokenHighlighter::CSpokenHighlighter(QTextEdit* textBox) : textBox_(textBox) {}

std::u16string CSpokenHighlighter::BeginReading() {
  sentenceStart = sentenceEnd = wordStart = wordEnd = 0;
  sentenceMark_ = wordMark_ = Mark();
  QTextDocument* doc = textBox_->document();
  spokenTextW = doc->toRawText().toStdU16String();
  spokenText = doc->toPlainText().toStdString();
  savedFormat = FirstTextFormat(doc);
  // Colouring is not an edit of the user's: it stays off the undo stack,
  // which would otherwise grow by every word of a long article.
  if (!undoWasEnabled_) undoWasEnabled_ = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor = textBox_->textCursor();
  cursor.clearSelection();
  textBox_->setTextCursor(cursor);
  return EngineText(spokenTextW);
}

void CSpokenHighlighter::HighlightSpoken(int start, int end, const std::string& settingsPath) {
  const bool sentenceOn = GetProfileInt(settingsPath, "Set", "ColorSentence", 1) != 0;
  const bool wordOn = GetProfileInt(settingsPath, "Set", "ColorWord", 0) != 0;
  if (!sentenceOn && !wordOn) return;
  FollowEdits();
  QTextCursor edit(textBox_->document());
  edit.beginEditBlock();  // one relayout per word
  if (sentenceOn) {
    ColorSentence(LocateSentence(start));
  } else {
    ApplyFormat(textBox_->document(), wordStart, wordEnd, savedFormat, false);
  }
  if (wordOn) ColorWord(start, end);
  edit.endEditBlock();
  if (wordOn)
    PlaceCaret(start);
  else
    PlaceCaret(sentenceEnd > sentenceStart ? std::clamp(start, sentenceStart, sentenceEnd)
                                           : sentenceStart);
}

void CSpokenHighlighter::RestoreFormats() {
  FollowEdits();
  QTextDocument* doc = textBox_->document();
  QTextCursor edit(doc);
  edit.beginEditBlock();
  ApplyFormat(doc, wordStart, wordEnd, savedFormat, false);
  ApplyFormat(doc, sentenceStart, sentenceEnd, savedFormat, false);
  edit.endEditBlock();
  PlaceCaret(sentenceStart);
  sentenceStart = sentenceEnd = wordStart = wordEnd = 0;
  sentenceMark_ = wordMark_ = Mark();
  if (undoWasEnabled_) doc->setUndoRedoEnabled(true);
  undoWasEnabled_ = false;
}

// Most words fall in the sentence already coloured: then only the previous
// word changes back (to blue), which spares the text box a relayout.
void CSpokenHighlighter::ColorSentence(TextRange range) {
  QTextDocument* doc = textBox_->document();
  if (range.start == sentenceStart && range.end == sentenceEnd && range.start < range.end) {
    ApplyFormat(doc, wordStart, wordEnd, savedFormat, false);
    Colour(doc, std::max(wordStart, range.start), std::min(wordEnd, range.end), kSentenceColor);
    return;
  }
  ApplyFormat(doc, wordStart, wordEnd, savedFormat, false);
  ApplyFormat(doc, sentenceStart, sentenceEnd, savedFormat, false);
  if (range.start >= range.end) return;  // nowhere to be found: keep the old range
  Colour(doc, range.start, range.end, kSentenceColor);
  sentenceStart = range.start;
  sentenceEnd = range.end;
  Remember(sentenceMark_, sentenceStart, sentenceEnd);
}

void CSpokenHighlighter::ColorWord(int start, int end) {
  Colour(textBox_->document(), start, end, kWordColor);
  wordStart = start;
  wordEnd = end;
  Remember(wordMark_, wordStart, wordEnd);
}

void CSpokenHighlighter::Remember(Mark& mark, int start, int end) {
  QTextDocument* doc = textBox_->document();
  mark.start = QTextCursor(doc);
  mark.start.setPosition(std::clamp(start, 0, DocumentEnd(doc)));
  mark.start.setKeepPositionOnInsert(true);
  mark.end = QTextCursor(doc);
  mark.end.setPosition(std::clamp(end, 0, DocumentEnd(doc)));
}

void CSpokenHighlighter::Follow(const Mark& mark, const QTextDocument* doc, int& start,
                                int& end) {
  if (mark.start.isNull() || mark.start.document() != doc) return;
  start = mark.start.position();
  end = std::max(mark.end.position(), start);
}

// The ranges go where edits since the last word have moved their text.
// When the box was given another document the numbers stay.
void CSpokenHighlighter::FollowEdits() {
  const QTextDocument* doc = textBox_->document();
  Follow(sentenceMark_, doc, sentenceStart, sentenceEnd);
  Follow(wordMark_, doc, wordStart, wordEnd);
}

// The sentence being spoken lies where the voice is; only when the text box
// no longer holds the captured text there is it searched for, forwards from
// the previous sentence.
TextRange CSpokenHighlighter::LocateSentence(int start) const {
  const FoundSentence found = FindSentence(start, spokenTextW);
  const TextRange captured = TrimmedRange(spokenTextW, found.start, found.last + 1);
  if (captured.start >= captured.end || BoxHoldsCaptured(captured)) return captured;
  return SearchCaptured(captured);
}

bool CSpokenHighlighter::BoxHoldsCaptured(TextRange range) const {
  const QTextDocument* doc = textBox_->document();
  if (range.end > DocumentEnd(doc)) return false;
  for (int i = range.start; i < range.end; ++i)
    if (doc->characterAt(i).unicode() != spokenTextW[i]) return false;
  return true;
}

// Case-insensitive, not limited to whole words, ending within the captured
// text's length; an empty range when there is no match.
TextRange CSpokenHighlighter::SearchCaptured(TextRange captured) const {
  const QString raw = textBox_->document()->toRawText();
  const int limit = std::min<int>(static_cast<int>(spokenTextW.size()), raw.size());
  if (sentenceStart > limit) return {};
  const QStringView needle(spokenTextW.data() + captured.start, captured.end - captured.start);
  const qsizetype at = QStringView(raw).first(limit).indexOf(needle, sentenceStart,
                                                              Qt::CaseInsensitive);
  if (at < 0) return {};
  return {static_cast<int>(at), static_cast<int>(at + needle.size())};
}

void CSpokenHighlighter::PlaceCaret(int position) {
  QTextCursor caret(textBox_->document());
  caret.setPosition(std::clamp(position, 0, DocumentEnd(textBox_->document())));
  textBox_->setTextCursor(caret);
  textBox_->ensureCursorVisible();
}

}  // namespace tovrin
