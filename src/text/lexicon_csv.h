#pragma once
// The pronunciation dictionary as a UTF-8 CSV file, for import and export:
// a header row names the columns; `word` and `say` are required,
// `whole_word` and `match_case` (1 or 0; 1 and 0 when left out or empty)
// optional, others ignored, in any order. Messages in Chinese. Pure logic.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/lexicon_rule.h"

namespace tovrin {

struct LexiconImport {
  std::vector<LexiconRule> rules;     // the rows that may be added, in order
  std::vector<std::string> problems;  // why the other rows were left out, or why the file was
};

// Reads the file's bytes. A row is left out, with its line named, when its
// rule is bad on its own or next to `existing` and the rows before it (see
// lexicon_check.h); a file that is not UTF-8 CSV with the two columns gives
// no rules and one problem.
LexiconImport ReadLexiconCsv(std::string_view bytes, const std::vector<LexiconRule>& existing,
                             std::optional<EngineKind> engine);

// The header "word,say,whole_word,match_case" and one row per rule, CR LF
// after each, no byte order mark.
std::string WriteLexiconCsv(const std::vector<LexiconRule>& rules);

}  // namespace tovrin
