#pragma once
// Reading for learners, over the reading: read from the caret, step to the
// previous or next sentence at once, and "复读": repeat each sentence with a
// silence to shadow it.
//
// Its narrow view of the workspace: the text box's caret, the "复读" check
// box, the reading it steers and the reading state.

#include <QObject>

class QCheckBox;
class QTextEdit;

namespace tovrin {

class CReadAloud;
class CReadingState;

class CSentenceCommands : public QObject {
  Q_OBJECT
 public:
  CSentenceCommands(QTextEdit* textBox, QCheckBox* repeatButton, CReadAloud& reading,
                    const CReadingState& state);

  // Whether a fresh start reads as practice: "复读" is checked.
  bool practice() const;
  void ReadFromHere();
  // Only while reading or paused; at the first or last sentence nothing happens.
  void StepSentence(int direction);
  // Switched on while the whole text is read: the sentence being read starts
  // over as practice. Switched off: the present reading ends, then on.
  void RepeatToggled(bool on);

 private:
  QTextEdit* textBox_;
  QCheckBox* repeatButton_;
  CReadAloud& reading_;
  const CReadingState& state_;
};

}  // namespace tovrin
