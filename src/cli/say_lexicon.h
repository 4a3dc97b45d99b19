#pragma once
// The pronunciation dictionary tovrin-say reads through: the program's own
// (the window's rules, kept in "UserStorage.db"), with the rules of
// --lexicon FILE.csv added after them, or no rule at all with --no-lexicon.
// A rule of the file takes the place of a stored rule it clashes with (one
// for the same word, or one it would chain with).

#include <memory>
#include <string>

#include "cli/say_options.h"
#include "text/lexicon.h"

namespace tovrin::cli {

struct SayLexicon {
  std::shared_ptr<const Lexicon> lexicon;  // null: no rule
  std::string error;                       // one line, when the rules cannot be had
  int exitCode = kExitOk;
};

// The database's rules are read only: a library that is not there is not
// made and gives no rule. A database that cannot be read, or a --lexicon
// file that cannot be read, is no UTF-8 CSV with the columns word and say,
// or holds a bad rule, is an input that cannot be read
// (kExitUnreadableInput), named with its first problem.
SayLexicon LoadSayLexicon(const SayOptions& options);

}  // namespace tovrin::cli
