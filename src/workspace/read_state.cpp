#include "workspace/read_state.h"

namespace tovrin {

ReadButtons ButtonsFor(ReadState state) {
  switch (state) {
    case Reading: return {false, true, false};
    case Paused: return {true, false, false};
    case Stopped: break;
  }
  return {true, false, true};
}

}  // namespace tovrin
