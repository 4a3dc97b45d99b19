#include "cli/say_lexicon.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/program_folder.h"
#include "library/lexicon_store.h"
#include "text/lexicon_check.h"
#include "text/lexicon_csv.h"

namespace tovrin::cli {

namespace {

SayLexicon Failure(std::string error, int exitCode) {
  SayLexicon result;
  result.error = std::move(error);
  result.exitCode = exitCode;
  return result;
}

bool ReadFileBytes(const std::string& path, std::string* bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = std::move(all).str();
  return !in.bad();
}

}  // namespace

SayLexicon LoadSayLexicon(const SayOptions& options) {
  if (options.noLexicon) return {};
  std::vector<LexiconRule> rules;
  const std::string database = WritableFilePath("UserStorage.db");
  std::error_code ec;
  if (std::filesystem::exists(database, ec)) {
    CLexiconStore store;
    store.SetPath(database);
    if (!store.LoadRules(rules))
      return Failure("cannot read the pronunciation dictionary of " + database + ": " + store.lastError(),
                     kExitUnreadableInput);
  }
  if (options.lexiconPath) {
    const std::string& path = *options.lexiconPath;
    std::string bytes;
    if (!ReadFileBytes(path, &bytes)) return Failure("cannot read the lexicon " + path, kExitUnreadableInput);
    // Phoneme rules are kept for every voice: a Flite voice reads those words as written.
    LexiconImport imported = ReadLexiconCsv(bytes, {}, std::nullopt);
    if (!imported.problems.empty())
      return Failure("the lexicon " + path + ": " + imported.problems.front(), kExitUnreadableInput);
    // The file's rules are the ones asked for now: a stored rule that clashes
    // with one of them (the same word, or a chain) gives way.
    std::erase_if(rules, [&](const LexiconRule& stored) {
      return NewRuleProblem(stored, imported.rules, std::nullopt).has_value();
    });
    rules.insert(rules.end(), imported.rules.begin(), imported.rules.end());
  }
  SayLexicon result;
  if (!rules.empty()) result.lexicon = std::make_shared<const Lexicon>(std::move(rules));
  return result;
}

}  // namespace tovrin::cli
