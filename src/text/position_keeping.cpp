/*
 * Shifts a position by comparing it with the edited range, and snaps a stored one to its sentence
 * through SentenceList.
 */
#include "text/position_keeping.h"

#include "text/sentence_steps.h"

namespace tovrin {

int FollowEdit(int position, int at, int removed, int added) {
  if (position < at || (position == at && removed == 0)) return position;
  // Replacing 5 units at 10 by 2 takes 12 to 10, and 15 to 12.
  if (position < at + removed) return at;
  return position - removed + added;
}

int ResumePosition(std::u16string_view text, int stored) {
  if (stored <= 0) return 0;
  const SentenceList sentences(text);
  const auto index = sentences.IndexAt(stored);
  return index ? sentences[*index].start : 0;
}

}  // namespace tovrin
