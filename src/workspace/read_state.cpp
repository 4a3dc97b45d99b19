/*
 * Maps a reading state to button flags, with start and pause never shown together.
 */
#include "workspace/read_state.h"

namespace tovrin {

ReadButtons ButtonsFor(ReadState state) {
  switch (state) {
    case Reading: return {false, true, false, true};
    case Paused: return {true, false, false, true};
    case Stopped: break;
  }
  return {true, false, true, false};
}

}  // namespace tovrin
