#pragma once
// GNU-style command lines split by a table of options: "-v NAME", "-vNAME",
// "--voice NAME" and "--voice=NAME"; flags, also bundled ("-lh"); a value
// that may be left out, given only attached ("--list-voices=en", "-len");
// options with several values ("--score REF REC"). "--" ends the options;
// a lone "-" is a word. Pure logic: what the options mean is the caller's.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::cli {

struct OptionSyntax {
  char shortName = 0;          // 0: none
  std::string_view longName;   // without the dashes; empty: none
  std::string_view valueName;  // as the help shows it; empty for a flag
  int values = 0;              // how many values follow the option
  bool valueOptional = false;  // one value, only attached to the option
};

struct OptionUse {
  size_t option = 0;                // its row in the table
  std::string spelling;             // as written: "-v", "--voice"
  std::vector<std::string> values;  // none for a flag or an omitted value
};

struct SplitArgs {
  std::vector<OptionUse> uses;  // in the order given
  std::vector<std::string> words;
  std::string error;  // an unknown option or a value missing; empty when none
};

SplitArgs SplitCommandLine(const std::vector<std::string>& args, std::span<const OptionSyntax> table);

}  // namespace tovrin::cli
