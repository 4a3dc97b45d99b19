#pragma once
// The text tovrin-say speaks: its arguments, a file, or standard input,
// taken exactly as given (no change to line ends or white space). A file
// (or standard input given as "-f -") that begins with "{\rtf" is read as
// RTF and gives its plain text.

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
