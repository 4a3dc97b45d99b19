#pragma once
// CLexiconStore: the pronunciation dictionary (发音词典) in a table of its own
// beside the articles in "UserStorage.db", so it travels with the library:
//   Lexicon(Word TEXT NOT NULL, Say TEXT NOT NULL,
//           WholeWord INTEGER NOT NULL, MatchCase INTEGER NOT NULL)
// Values are plain UTF-8 text and 1 or 0; the rows in rowid order are the
// rules in order. The first save makes the table; Article is never touched,
// so older copies of the program read the file as before. One connection
// per operation, bound parameters only. Answers true or false and shows
// nothing; the reason of a failure is kept for the caller to show.

#include <string>
#include <vector>

#include "text/lexicon_rule.h"

namespace tovrin {

class CLexiconStore {
 public:
  // The database file of the article store; it is never created here.
  void SetPath(const std::string& path) { path_ = path; }

  // True also when the file has no dictionary yet (no rules).
  bool LoadRules(std::vector<LexiconRule>& rules);
  // Replaces the whole dictionary, all or nothing. A set with a bad rule in
  // it (lexicon_check.h) is refused and nothing is written.
  bool SaveRules(const std::vector<LexiconRule>& rules);

  const std::string& path() const { return path_; }
  // Why the latest operation answered false; empty after one that succeeded.
  const std::string& lastError() const { return lastError_; }

 private:
  std::string path_;
  std::string lastError_;
};

}  // namespace tovrin
