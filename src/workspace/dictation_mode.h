#pragma once
// CDictationMode: "听写模式" hides the text from the sentence being read to
// the end, so the learner writes or says each sentence before seeing it; a
// sentence shows once the voice has gone on past it (or, in practice that
// waits for the learner, once its readings are over). Nothing of the text
// changes: the reading's marks draw it in the box's background colour.
// The switch "Dictation" of section "Learn" is read at every sentence.
//
// Its narrow view: the reading's marks, and the sentences of the text read.

#include <QObject>

#include <functional>

#include "workspace/read_state.h"

namespace tovrin {

class CReadingMarks;
class CSentenceReader;

class CDictationMode : public QObject {
  Q_OBJECT
 public:
  CDictationMode(CReadingMarks& marks, const CSentenceReader& reader, std::function<bool()> enabled);

  // The voice reads the sentence that starts at this text-box position.
  void SentenceSpoken(int sentenceStart);
  // Practice waits after the readings of sentence `index`: it shows.
  void WaitingAfter(int index);
  // Stopped: everything shows again.
  void StateChanged(ReadState state);

 private:
  void ConcealFrom(int position);

  CReadingMarks& marks_;
  const CSentenceReader& reader_;
  std::function<bool()> enabled_;
  int from_ = -1;  // where the concealed text begins; -1 when nothing is
};

}  // namespace tovrin
