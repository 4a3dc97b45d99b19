#pragma once
// The one place where engine, sound-server and file failures become result
// codes and texts. The detail of a failure is kept by the object that
// failed (FailureDetails); Fail keeps one that belongs to no object.
// Private to the runtime.

#include <string>

#include "speech/runtime/failure_details.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

// The readable text of hr, followed by detail when there is one.
std::string MessageWithDetail(HRESULT hr, const std::string& detail);

// Keeps detail as the reason of the latest failure with code hr that
// belongs to no voice or stream; returns hr.
HRESULT Fail(HRESULT hr, const std::string& detail);

// The reasons of the common failures, in the words ResultMessage shows.
std::string EngineFailureText(int espeakError, const std::string& what);
std::string FliteFailureText(const std::string& what);
HRESULT NoAudioOutput(FailureDetails& to, const std::string& reason);
HRESULT FileCreateFailure(FailureDetails& to, const std::string& path, const std::string& reason);

}  // namespace tovrin::speech::detail
