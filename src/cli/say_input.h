#pragma once
// The text tovrin-say speaks: its arguments, the document of -f (or of
// standard input, with -f - or when no text is given and it is not a
// terminal), read by the program's document readers in any format they
// know. Plain UTF-8 text is taken exactly as given (no change to line ends
// or white space), so --events positions count in the file itself; other
// documents are spoken as the plain text the reader makes of them, every
// chapter in order or the one --chapter picks.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/say_options.h"

namespace tovrin::cli {

struct SayText {
  std::optional<std::string> text;  // UTF-8; absent when there is none to speak
  std::string title;                // the document's, for the title tag; empty for text given as is
  std::string error;                // why there is no text, in one line
  int exitCode = kExitOk;           // kExitUnreadableInput or kExitUsage without text
};

SayText ReadSayText(const SayOptions& options, std::FILE* standardInput);

}  // namespace tovrin::cli
