// Built without Flite: no Flite engine, the eSpeak NG voices only.
#include "speech/runtime/flite_engine.h"

namespace tovrin::speech::detail {

FliteEngine* FliteEngine::Get() { return nullptr; }

}  // namespace tovrin::speech::detail
