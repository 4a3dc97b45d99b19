#pragma once
// The temporary files being written beside their targets. Each is known to
// a registry from just before it is created until it is renamed into place
// or removed, so a signal handler can remove what is left without a lock or
// an allocation. Private to the runtime.

#include <string>

namespace tovrin::speech::detail {

// Creates a new hidden file beside path (".NAME.part-PID-N"), registered;
// its descriptor, or -1 (errno set) when the folder takes no new file.
int CreateTempBeside(const std::string& path, std::string* temp);
// The temporary file has been renamed into place or removed.
void ForgetTemp(const std::string& temp);
// Removes every registered file. Async-signal-safe.
void RemoveRegisteredTemps() noexcept;

}  // namespace tovrin::speech::detail
