#pragma once
// A one-line progress bar for rendering into a file from a terminal.

#include <cstddef>
#include <string>

namespace tovrin::cli {

// "\r[#####.....]  50%": done of total (clamped), width marks wide.
std::string ProgressBarLine(size_t done, size_t total, int width);

}  // namespace tovrin::cli
