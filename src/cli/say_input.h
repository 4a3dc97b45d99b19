#pragma once
// The text tovrin-say speaks: its arguments, a file, or standard input,
// taken exactly as given (no change to line ends or white space).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/say_options.h"

namespace tovrin::cli {

struct SayText {
  std::optional<std::string> text;  // UTF-8 bytes; absent when unreadable
  std::string error;
};

SayText ReadSayText(const SayOptions& options, std::FILE* standardInput);

}  // namespace tovrin::cli
