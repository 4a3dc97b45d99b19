#pragma once
// The files a run of tovrin-say reads and writes, checked against each other
// before anything is written.

#include <string>

#include "cli/batch_jobs.h"
#include "cli/say_options.h"

namespace tovrin::cli {

// Why the run must not start when two of its outputs (-o, --srt, --lrc), or
// an output and the file of -f, name the same file (also through another
// spelling or a link); empty when they are all apart.
std::string SameFileClash(const SayOptions& options);

// The same for one input of a batch and the files it would put in the
// output folder.
std::string BatchClash(const SayOptions& options, const BatchJob& job);

}  // namespace tovrin::cli
