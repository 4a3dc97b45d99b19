// CSentenceCommands: the learner's commands, each a step of the reading.
#include "workspace/sentence_commands.h"

#include <QCheckBox>
#include <QTextEdit>

#include "workspace/read_aloud.h"

namespace tovrin {

CSentenceCommands::CSentenceCommands(QTextEdit* textBox, QCheckBox* repeatButton, CReadAloud& reading,
                                     const CReadingState& state)
    : textBox_(textBox), repeatButton_(repeatButton), reading_(reading), state_(state) {}

bool CSentenceCommands::practice() const { return repeatButton_->isChecked(); }

void CSentenceCommands::ReadFromHere() { reading_.Start(textBox_->textCursor().position(), practice()); }

// A direction below 0 goes back, anything else forward; at either end Neighbour gives nothing and
// the voice is left alone.
void CSentenceCommands::StepSentence(int direction) {
  if (state_.stopped()) return;
  if (const std::optional<int> target = reading_.reader.Neighbour(direction)) reading_.JumpToSentence(*target);
}

void CSentenceCommands::RepeatToggled(bool on) {
  CSentenceReader& reader = reading_.reader;
  // Taken before SetPractice, so it tells how the present stream was started.
  const bool wholeText = reader.ReadsWholeText();
  reader.SetPractice(on);
  // Sentence-by-sentence reading picks the change up when its stream or gap ends; a whole-text
  // stream has no such stop, so it is restarted at the current sentence.
  if (on && wholeText && !state_.stopped() && reader.current() >= 0) reading_.JumpToSentence(reader.current());
}

}  // namespace tovrin
