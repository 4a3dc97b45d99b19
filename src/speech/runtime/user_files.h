#pragma once
// What a file written for the user may replace. Private to the runtime; the
// public side is tovrin/user_files.h.

#include <optional>
#include <string>

namespace tovrin::speech::detail {

// Why the path must not be replaced by a new file (a folder, or a file we
// may not write), or nothing. A symbolic link is replaced itself, whatever it
// points to. keptMode: the permissions of the regular file replaced, which
// the new one takes over; -1 for a new name or a link.
std::optional<std::string> WhyNotReplace(const std::string& path, int* keptMode);

}  // namespace tovrin::speech::detail
