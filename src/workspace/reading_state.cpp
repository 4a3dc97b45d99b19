/*
 * Stores the new state before announcing it, so slots read it.
 */
#include "workspace/reading_state.h"

namespace tovrin {

void CReadingState::Set(ReadState state) {
  value_ = state;
  emit changed(state);
}

}  // namespace tovrin
