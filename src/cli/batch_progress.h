#pragma once
// How a render run by the batch (a child tovrin-say) tells the batch how far
// it has come: the batch names a pipe in the child's environment, and the
// child writes its share done there, in thousandths, one number a line,
// instead of drawing a progress bar.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::cli {

inline constexpr const char* kProgressFdVariable = "TOVRIN_SAY_PROGRESS_FD";

// The pipe named in this process's environment, when it is a pipe.
std::optional<int> ProgressPipeOfBatch();

// "523\n" for a share of 0.523 (clamped to 0 ... 1).
std::string ProgressLine(double share);

// The latest share in what was read from such a pipe, in thousandths; the
// whole lines are taken out of `received`, a line cut short stays.
std::optional<int> TakeLatestShare(std::string& received);

}  // namespace tovrin::cli
