#pragma once
// The one place where engine, sound-server and file failures become result
// codes; the detail of the latest failure of each code is kept for
// ResultMessage. Private to the runtime.

#include <string>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

// Remembers detail as the reason of the latest failure with code hr; returns hr.
HRESULT Fail(HRESULT hr, const std::string& detail);

HRESULT EngineFailure(int espeakError, const std::string& what);
HRESULT FliteFailure(const std::string& what);
HRESULT NoAudioOutput(const std::string& reason);
HRESULT FileCreateFailure(const std::string& path, const std::string& reason);

}  // namespace tovrin::speech::detail
