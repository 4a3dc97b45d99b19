/*
 * Loads and saves the whole list of pronunciation rules as one table, in the order of the vector.
 * SaveRules() checks the list before it opens the database, then empties the table and inserts
 * every rule within one transaction, so a failure keeps the previous rules. LoadRules() hands over
 * its result only when complete. Both leave the reason of a failure in lastError_.
 */
#include "library/lexicon_store.h"

#include "library/sqlite_db.h"
#include "text/lexicon_check.h"

namespace tovrin {
namespace {

using namespace sqlite;

constexpr const char* kCreate =
    "create table if not exists Lexicon(Word TEXT NOT NULL, Say TEXT NOT NULL, "
    "WholeWord INTEGER NOT NULL, MatchCase INTEGER NOT NULL)";
constexpr const char* kFindTable = "select 1 from sqlite_master where type='table' and name='Lexicon'";
// Saving empties the table and inserts in vector order, so ascending rowids give the rules back in
// that order.
constexpr const char* kLoad = "select Word, Say, WholeWord, MatchCase from Lexicon order by rowid";
constexpr const char* kClear = "delete from Lexicon";
constexpr const char* kInsert = "insert into Lexicon(Word,Say,WholeWord,MatchCase) values (?1,?2,?3,?4)";

std::string Text(const Statement& s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(s.get(), column))) : std::string();
}

// 1 there is a table, 0 there is none, -1 the lookup failed.
int TableExists(const Db& db) {
  Statement find = Prepare(db, kFindTable);
  if (!find) return -1;
  const int rc = sqlite3_step(find.get());
  return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
}

bool InsertRule(const Statement& insert, const LexiconRule& rule) {
  // A statement that has been stepped refuses new bindings until it is reset. The first call, on a
  // fresh statement, loses nothing by it.
  sqlite3_reset(insert.get());
  Bind(insert, 1, rule.word);
  Bind(insert, 2, rule.say);
  Bind(insert, 3, int64_t{rule.wholeWord});
  Bind(insert, 4, int64_t{rule.matchCase});
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

}  // namespace

bool CLexiconStore::LoadRules(std::vector<LexiconRule>& rules) {
  lastError_.clear();
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  const int exists = TableExists(db);
  if (exists < 0) {
    // The message belongs to the connection, so it has to be copied before db closes on return.
    lastError_ = sqlite3_errmsg(db.get());
    return false;
  }
  if (exists == 0) {  // nothing was ever kept in this file
    rules.clear();
    return true;
  }
  Statement load = Prepare(db, kLoad);
  if (!load) {
    lastError_ = sqlite3_errmsg(db.get());
    return false;
  }
  // Rows gather here first, so an error halfway leaves the caller's rules as they were.
  std::vector<LexiconRule> loaded;
  int rc;
  while ((rc = sqlite3_step(load.get())) == SQLITE_ROW)
    loaded.push_back({Text(load, 0), Text(load, 1), sqlite3_column_int(load.get(), 2) != 0,
                      sqlite3_column_int(load.get(), 3) != 0});
  if (rc != SQLITE_DONE) {
    lastError_ = sqlite3_errmsg(db.get());
    return false;
  }
  rules = std::move(loaded);
  return true;
}

bool CLexiconStore::SaveRules(const std::vector<LexiconRule>& rules) {
  lastError_.clear();
  if (const std::vector<RuleSetProblem> problems = FindRuleProblems(rules, std::nullopt); !problems.empty()) {
    // Rule indexes count from 0 and the message from 1: a problem in rule 0 is reported as "第 1
    // 条".
    lastError_ = "第 " + std::to_string(problems.front().rule + 1) + " 条：" + problems.front().message;
    return false;
  }
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  // All in one transaction: closing without the commit rolls everything back.
  bool ok = Exec(db, "begin immediate") && Exec(db, kCreate) && Exec(db, kClear);
  // Prepared only after kCreate has run, because SQLite resolves the table name while preparing.
  // If a step has failed, insert stays null and the loop and the commit are skipped.
  Statement insert = ok ? Prepare(db, kInsert) : nullptr;
  ok = ok && insert;
  for (size_t i = 0; ok && i < rules.size(); ++i) ok = InsertRule(insert, rules[i]);
  // Finalizes the insert first, so that no statement is left open on the connection when the
  // transaction ends.
  insert.reset();
  ok = ok && Exec(db, "commit");
  if (!ok) lastError_ = sqlite3_errmsg(db.get());
  return ok;
}

}  // namespace tovrin
