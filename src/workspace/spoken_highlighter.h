#pragma once
// Colours the text being read: the spoken sentence blue and, when switched
// on, the spoken word red; gives coloured ranges their saved format back.
// The switches "ColorSentence" and "ColorWord" are read at every word.
//
// The text box never shows a selection while it is coloured: the caret is
// put on the spoken word (or into the spoken sentence) and scrolled into
// view, so a long text follows the voice.

#include <QTextCharFormat>
#include <QTextCursor>
#include <string>

#include "workspace/spoken_text.h"

class QTextEdit;

namespace tovrin {

class CSpokenHighlighter {
 public:
  explicit CSpokenHighlighter(QTextEdit* textBox);

  // A fresh start: resets the ranges, captures the text box's text into
  // spokenText / spokenTextW, saves the first character's complete format
  // and hides the selection; the box records no undo steps until the stop.
  // Returns the text to hand the voice: spokenTextW with the document's
  // object, table and paragraph markers replaced one for one, so the
  // voice's positions are text-box positions.
  std::u16string BeginReading();
  // One word-boundary event: start and end are text-box positions. Ranges
  // coloured earlier follow the user's edits of the text box, so their
  // colour is always taken off the text that carries it.
  void HighlightSpoken(int start, int end, const std::string& settingsPath);
  // The stop: savedFormat back on the last word range, then the last
  // sentence range (the caret goes to the sentence's start); all four
  // positions become 0; undo is switched back on, with an empty history.
  void RestoreFormats();

  std::string spokenText;     // UTF-8
  std::u16string spokenTextW;  // what the text box held, unit for unit
  int sentenceStart = 0, sentenceEnd = 0;
  int wordStart = 0, wordEnd = 0;
  QTextCharFormat savedFormat;

 private:
  void ColorSentence(TextRange range);
  void ColorWord(int start, int end);
  TextRange LocateSentence(int start) const;
  bool BoxHoldsCaptured(TextRange range) const;
  TextRange SearchCaptured(TextRange captured) const;
  void PlaceCaret(int position);
  // A coloured range as the document moves it with edits; it grows with
  // text typed at either edge, which takes its format from the edge.
  struct Mark {
    QTextCursor start, end;
  };
  void FollowEdits();
  void Remember(Mark& mark, int start, int end);
  static void Follow(const Mark& mark, const QTextDocument* doc, int& start, int& end);

  QTextEdit* textBox_;
  Mark sentenceMark_, wordMark_;
  bool undoWasEnabled_ = false;  // the box's undo, off while it is read
};

}  // namespace tovrin
