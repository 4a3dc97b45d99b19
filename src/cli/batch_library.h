#pragma once
// The articles of the program's library ("UserStorage.db", the window's
// store) as inputs of a batch, in the library's order.

#include <string>
#include <vector>

#include "cli/batch_jobs.h"

namespace tovrin::cli {

// The articles; none, with the reason, when the library cannot be read.
// An article that cannot be loaded is an input that fails.
std::vector<BatchInput> LibraryInputs(std::string* error);

}  // namespace tovrin::cli
