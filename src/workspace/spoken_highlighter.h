#pragma once
// Shows what the voice is reading: the spoken sentence blue and, when
// switched on, the spoken word red. The switches "ColorSentence" and
// "ColorWord" and the sentence's unit "Unit" (a clause or a whole sentence,
// settings/highlight_unit_setting.h) are read at every word. The colours are marks drawn over the
// text (CReadingMarks): reading changes no character's format and leaves the
// undo history alone.
//
// Reading never moves the caret or the selection: the user may go on typing
// where they put the caret while the voice reads. (The view follows the
// voice through CVoiceFollower.)
//
// When the text box's content is replaced while it is read (another article
// loaded, everything deleted, another document), the marks go and the
// voice's later events for the old text are dropped. The same text loaded
// again is no new text: the marks stay and reading goes on.

#include <QObject>
#include <QTextCursor>
#include <string>

#include "text/sentence_colouring.h"
#include "text/spoken_text.h"
#include "workspace/reading_marks.h"

class QTextDocument;
class QTextEdit;

namespace tovrin {

class CSpokenHighlighter {
 public:
  explicit CSpokenHighlighter(QTextEdit* textBox);
  CSpokenHighlighter(const CSpokenHighlighter&) = delete;
  CSpokenHighlighter& operator=(const CSpokenHighlighter&) = delete;

  // A fresh start: takes the marks away and captures the text box's text
  // into spokenText / spokenTextW. Returns the text to
  // hand the voice (EngineText of spokenTextW), whose positions are
  // text-box positions.
  std::u16string BeginReading();
  // One word-boundary event: start and end are positions in the captured
  // text, used unchanged as text-box positions.
  void HighlightSpoken(int start, int end, const std::string& settingsPath);
  // The stop: the marks go.
  void EndReading();

  // The trimmed sentence (of the unit given) of the captured text around
  // position p, where the text box holds it now: in place, or else searched
  // for forwards from the last sentence shown, without regard to case.
  // Empty when it is nowhere.
  TextRange SentenceAt(int p, HighlightUnit unit = HighlightUnit::Clause) const;
  // False from a replacement of the text box's content until the next
  // BeginReading.
  bool TextIsCurrent();

  // What is shown now; empty ranges when nothing is.
  TextRange sentence() const { return marks_.sentence(); }
  TextRange word() const { return marks_.word(); }
  CReadingMarks& marks() { return marks_; }

  std::string spokenText;      // UTF-8
  std::u16string spokenTextW;  // what the text box held, unit for unit

 private:
  void WatchDocument(QTextDocument* doc);
  void OnContentsChange(int position, int removed, int added);
  // Decides about a change of the whole text once it is complete.
  void SettleReplacement();
  bool BoxHoldsCaptured(TextRange range) const;
  TextRange SearchCaptured(TextRange captured) const;
  int SearchFrom() const;

  QTextEdit* textBox_;
  CReadingMarks marks_;
  SentenceColouring colouring_{std::u16string_view()};  // of the captured text
  // Where the last sentence shown began; follows edits. Null before the
  // first sentence of a reading.
  QTextCursor lastSentence_;
  const QTextDocument* capturedDoc_ = nullptr;  // compared only
  bool replaced_ = false;
  bool replacementPending_ = false;  // the whole text changed; not yet compared
  // What the marks showed before the latest change of the whole text.
  struct Shown {
    TextRange sentence, word;
  } shown_;
  unsigned revision_ = 0;  // counts the document's changes since the start
  // The last sentence located, kept while the document is unchanged: the
  // words of one sentence then cost no search.
  mutable TextRange cachedCaptured_, cachedFound_;
  mutable unsigned cachedRevision_ = ~0u;
  QObject watch_;  // context of the document connection; goes with us
  QMetaObject::Connection watching_;
};

}  // namespace tovrin
