/*
 * Stores reasons in a map keyed by result code, so a later failure overwrites the earlier reason,
 * and lookups return copies made under the lock.
 */
#include "speech/runtime/failure_details.h"

#include "speech/runtime/result_codes.h"

namespace tovrin::speech::detail {

HRESULT FailureDetails::Fail(HRESULT hr, std::string detail) {
  std::lock_guard lock(mutex_);
  details_[hr] = std::move(detail);
  return hr;
}

std::string FailureDetails::Detail(HRESULT hr) const {
  std::lock_guard lock(mutex_);
  const auto it = details_.find(hr);
  return it == details_.end() ? std::string() : it->second;
}

std::string FailureDetails::Message(HRESULT hr) const { return MessageWithDetail(hr, Detail(hr)); }

FailureDetails& ProcessFailures() {
  // Built on the first call, which the language makes thread-safe.
  static FailureDetails failures;
  return failures;
}

}  // namespace tovrin::speech::detail
