#include "workspace/dictation_mode.h"

#include <limits>

#include "workspace/reading_marks.h"
#include "workspace/sentence_reader.h"

namespace tovrin {

CDictationMode::CDictationMode(CReadingMarks& marks, const CSentenceReader& reader, std::function<bool()> enabled)
    : marks_(marks), reader_(reader), enabled_(std::move(enabled)) {}

void CDictationMode::SentenceSpoken(int sentenceStart) {
  if (sentenceStart == from_) return;  // the next word of the same sentence
  ConcealFrom(enabled_() ? sentenceStart : -1);
}

void CDictationMode::WaitingAfter(int index) {
  if (from_ < 0 || index < 0 || index >= reader_.sentences().size()) return;
  ConcealFrom(reader_.sentences()[index].end);
}

void CDictationMode::StateChanged(ReadState state) {
  if (state == Stopped) ConcealFrom(-1);
}

// To the end of the text: marks are cut to the document.
void CDictationMode::ConcealFrom(int position) {
  if (position == from_) return;
  from_ = position;
  marks_.SetConcealed(position < 0 ? TextRange{} : TextRange{position, std::numeric_limits<int>::max()});
}

}  // namespace tovrin
