#pragma once
// tovrin-say -O DIR: every input rendered into DIR, -j renders at once,
// each in a tovrin-say process of its own with its own voice. One progress
// bar for the whole batch on a terminal, the renders' messages as they
// come, a summary at the end. An input that fails does not stop the
// others. Each render writes into a hidden folder inside DIR, and its files
// are moved into DIR only when it has finished, so an interrupted batch
// (SIGINT, SIGTERM, SIGHUP) keeps the finished files and removes the rest.

#include <cstdio>

#include "cli/say_options.h"

namespace tovrin::cli {

// The exit status: 0, the worst of the inputs' (WorstExit), the voice's or
// the folder's failure, or 128 + the signal that interrupted the batch.
int RunBatch(const SayOptions& options, std::FILE* err);

}  // namespace tovrin::cli
