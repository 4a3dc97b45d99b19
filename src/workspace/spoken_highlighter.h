#pragma once
// Colours the text being read: the spoken sentence blue and, when switched
// on, the spoken word red; gives coloured ranges their saved format back.
// The switches "ColorSentence" and "ColorWord" are read at every word.
//
// The text box never shows a selection while it is coloured: the caret is
// put on the spoken word (or into the spoken sentence) and scrolled into
// view, so a long text follows the voice.

#include <QTextCharFormat>
#include <string>

#include "workspace/spoken_text.h"

class QTextEdit;

namespace tovrin {

class CSpokenHighlighter {
 public:
  explicit CSpokenHighlighter(QTextEdit* textBox);

  // A fresh start: resets the ranges, captures the text box's text into
  // spokenText / spokenTextW, saves the first character's complete format
  // and hides the selection. Returns the text to hand the voice: spokenTextW
  // with the document's object, table and paragraph markers replaced one for
  // one, so the voice's positions are text-box positions.
  std::u16string BeginReading();
  // One word-boundary event: start and end are text-box positions.
  void HighlightSpoken(int start, int end, const std::string& settingsPath);
  // The stop: savedFormat back on the last word range, then the last
  // sentence range (the caret goes to the sentence's start); all four
  // positions become 0.
  void RestoreFormats();

  std::string spokenText;     // UTF-8
  std::u16string spokenTextW;  // what the text box held, unit for unit
  int sentenceStart = 0, sentenceEnd = 0;
  int wordStart = 0, wordEnd = 0;
  QTextCharFormat savedFormat;

 private:
  void ColorSentence(int start);
  void ColorWord(int start, int end);
  TextRange LocateSentence(int start) const;
  bool BoxHoldsCaptured(TextRange range) const;
  TextRange SearchCaptured(TextRange captured) const;
  void PlaceCaret(int position);

  QTextEdit* textBox_;
};

}  // namespace tovrin
