#pragma once
// The detail of the latest failure of each result code, kept by the object
// that failed: each voice and each file stream has its own, so one voice's
// reason never stands for another's; failures that belong to no object (a
// voice that could not be created) go to the process's own. Private to the
// runtime; reached through ResultMessage.

#include <map>
#include <mutex>
#include <string>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

class FailureDetails {
 public:
  // Keeps detail as the reason of the latest failure with code hr; returns hr.
  HRESULT Fail(HRESULT hr, std::string detail);
  // The reason kept for hr; empty when there is none.
  std::string Detail(HRESULT hr) const;
  // The text of hr with the reason kept for it.
  std::string Message(HRESULT hr) const;

 private:
  mutable std::mutex mutex_;
  std::map<HRESULT, std::string> details_;
};

// The failures that belong to no voice or stream.
FailureDetails& ProcessFailures();

}  // namespace tovrin::speech::detail
