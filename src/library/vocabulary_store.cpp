/*
 * Stores words and the sentences they came from, each operation on its own connection. Changes run
 * between BEGIN IMMEDIATE and COMMIT; a return before the commit closes the connection, which
 * rolls everything back. Reading and deleting go through OpenNotebook, which treats missing tables
 * as an empty notebook, while adding creates them. Sentence ids double as the order of age, so
 * queries sort by Id and not by Added.
 */
#include "library/vocabulary_store.h"

#include <chrono>

#include "core/ascii_case.h"
#include "library/sqlite_db.h"

namespace tovrin {
namespace {

using namespace sqlite;

constexpr const char* kWordTable = "VocabularyWord";
// UNIQUE on WordKey is what the upsert's conflict clause relies on. No foreign key ties WordId to
// a word, so the delete methods must keep the two tables in step themselves.
constexpr const char* kCreate =
    "create table if not exists VocabularyWord(Id INTEGER PRIMARY KEY, WordKey TEXT NOT NULL UNIQUE,"
    " Word TEXT NOT NULL, BaseForm TEXT NOT NULL DEFAULT '');"
    "create table if not exists VocabularySentence(Id INTEGER PRIMARY KEY, WordId INTEGER NOT NULL,"
    " Sentence TEXT NOT NULL, Title TEXT NOT NULL, Position INTEGER NOT NULL, Added INTEGER NOT NULL);"
    "create index if not exists VocabularySentenceByWord on VocabularySentence(WordId);";
// ?1 key, ?2 word, ?3 base form: an empty base form keeps the one known.
constexpr const char* kUpsertWord =
    "insert into VocabularyWord(WordKey, Word, BaseForm) values (?1, ?2, ?3) on conflict(WordKey) do update"
    " set BaseForm = case when excluded.BaseForm <> '' then excluded.BaseForm else BaseForm end";
constexpr const char* kWordId = "select Id from VocabularyWord where WordKey = ?1";
// The old row is removed and a new one inserted, not updated, so that the sentence gets the
// highest Id and counts as newest.
constexpr const char* kForgetSentence =
    "delete from VocabularySentence where WordId = ?1 and Sentence = ?2 and Title = ?3 and Position = ?4";
constexpr const char* kAddSentence =
    "insert into VocabularySentence(WordId, Sentence, Title, Position, Added) values (?1, ?2, ?3, ?4, ?5)";
// An Id belongs to one word, so the words' highest Ids differ and each word's rows stay together.
// If word A has sentences 1 and 4 and word B has 2 and 3, the rows come as 4, 1, 3, 2. The join
// leaves out a word without sentences.
constexpr const char* kEntries =
    "select w.Id, w.Word, w.BaseForm, s.Id, s.Sentence, s.Title, s.Position, s.Added"
    " from VocabularyWord w join VocabularySentence s on s.WordId = w.Id"
    " order by (select max(Id) from VocabularySentence where WordId = w.Id) desc, s.Id desc";
constexpr const char* kDeleteSentences = "delete from VocabularySentence where WordId = ?1";
constexpr const char* kDeleteWord = "delete from VocabularyWord where Id = ?1";
constexpr const char* kWordOfSentence = "select WordId from VocabularySentence where Id = ?1";
constexpr const char* kDeleteSentence = "delete from VocabularySentence where Id = ?1";
// Both places of ?1 take the same bound value, so one bind is enough.
constexpr const char* kDeleteWordWithoutSentences =
    "delete from VocabularyWord where Id = ?1 and not exists (select 1 from VocabularySentence where WordId = ?1)";

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Runs a statement with integer parameters ?1, ?2, ...; true when it is done.
bool Run(const Db& db, const char* sql, std::initializer_list<int64_t> values) {
  Statement s = Prepare(db, sql);
  if (!s) return false;
  int index = 0;
  for (const int64_t v : values) Bind(s, ++index, v);
  // Deleting a row that is not there also ends in SQLITE_DONE, so an unknown id is no failure.
  return sqlite3_step(s.get()) == SQLITE_DONE;
}

// The first column of the first row as a number; nothing when there is no row.
bool QueryId(const Statement& s, int64_t& id, bool& found) {
  const int rc = sqlite3_step(s.get());
  found = rc == SQLITE_ROW;
  // Without a row id keeps its old value; callers must look at found.
  if (found) id = sqlite3_column_int64(s.get(), 0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The conflict branch sets only BaseForm, so adding "Apple" and then "apple" leaves one row with
// the key "apple" and the word "Apple".
bool UpsertWord(const Db& db, const VocabularyAddition& a, int64_t& wordId) {
  Statement upsert = Prepare(db, kUpsertWord);
  if (!upsert) return false;
  Bind(upsert, 1, VocabularyKey(a.word));
  Bind(upsert, 2, a.word);
  Bind(upsert, 3, a.baseForm);
  if (sqlite3_step(upsert.get()) != SQLITE_DONE) return false;
  // The id is looked up by key because SQLite's last inserted rowid does not tell it when the
  // upsert took the update branch.
  Statement find = Prepare(db, kWordId);
  if (!find) return false;
  Bind(find, 1, VocabularyKey(a.word));
  bool found = false;
  return QueryId(find, wordId, found) && found;
}

bool AddSentence(const Db& db, int64_t wordId, const VocabularyAddition& a) {
  // Parameters 1 to 4 mean the same in both statements, so one loop serves the delete and then the
  // insert. Keep their numbering equal.
  for (const char* sql : {kForgetSentence, kAddSentence}) {
    Statement s = Prepare(db, sql);
    if (!s) return false;
    Bind(s, 1, wordId);
    Bind(s, 2, a.sentence);
    Bind(s, 3, a.title);
    Bind(s, 4, int64_t{a.position});
    // Only the insert has a fifth parameter. The pointers can be compared because the loop
    // variable holds the constant itself.
    if (sql == kAddSentence) Bind(s, 5, a.added ? a.added : Now());
    if (sqlite3_step(s.get()) != SQLITE_DONE) return false;
  }
  return true;
}

// The file, and whether it holds a notebook; null (the reason in `error`)
// when it cannot be opened or looked into.
Db OpenNotebook(const std::string& path, std::string& error, bool& exists) {
  // Clears the reason left by an earlier operation, so that a success ends with an empty
  // lastError.
  error.clear();
  exists = false;
  Db db = Open(path, false, &error);
  if (db && !TableExists(db, kWordTable, exists)) {
    Fail(db, error);
    return nullptr;
  }
  return db;
}

VocabularySentence SentenceOfRow(const Statement& s) {
  // Column numbers follow the select list of kEntries and the values follow the field order of
  // VocabularySentence; a change to either must be made here too.
  return {sqlite3_column_int64(s.get(), 3), ColumnText(s, 4), ColumnText(s, 5), sqlite3_column_int(s.get(), 6),
          sqlite3_column_int64(s.get(), 7)};
}

}  // namespace

std::string VocabularyKey(const std::string& word) {
  const size_t first = word.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For "  Apple\n" first is 2 and the last kept character is at 6, so 5 characters are taken and
  // the key is "apple".
  return AsciiLowerCopy(word.substr(first, word.find_last_not_of(" \t\r\n") - first + 1));
}

// The word, its entry and its sentence go in one transaction, so a second
// copy of the program cannot come in between.
bool CVocabularyStore::AddWord(const VocabularyAddition& addition) {
  lastError_.clear();
  // A blank word has an empty key, under which unrelated blanks would share one entry.
  if (VocabularyKey(addition.word).empty()) {
    lastError_ = "no word to add";
    return false;
  }
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through. The tables are made inside the transaction, so a failed first add leaves
  // none behind.
  if (!Exec(db, "BEGIN IMMEDIATE;") || !Exec(db, kCreate)) return Fail(db, lastError_);
  int64_t wordId = 0;
  if (!UpsertWord(db, addition, wordId) || !AddSentence(db, wordId, addition)) return Fail(db, lastError_);
  return Exec(db, "COMMIT;") || Fail(db, lastError_);
}

bool CVocabularyStore::GetEntries(std::vector<VocabularyEntry>& entries) {
  bool exists = false;
  Db db = OpenNotebook(path_, lastError_, exists);
  if (!db) return false;
  // Collected apart from the caller's list, which stays as it was if a step fails.
  std::vector<VocabularyEntry> found;
  // Without the tables the statement would not prepare. It stays null, the loop is skipped, rc
  // remains SQLITE_DONE and the caller gets an empty list.
  Statement list = exists ? Prepare(db, kEntries) : nullptr;
  if (exists && !list) return Fail(db, lastError_);
  int rc = SQLITE_DONE;
  while (list && (rc = sqlite3_step(list.get())) == SQLITE_ROW) {
    const int64_t id = sqlite3_column_int64(list.get(), 0);
    // A change of id starts the next entry; this needs the rows of a word to be adjacent, as
    // kEntries orders them.
    if (found.empty() || found.back().id != id) found.push_back({id, ColumnText(list, 1), ColumnText(list, 2), {}});
    found.back().sentences.push_back(SentenceOfRow(list));
  }
  if (rc != SQLITE_DONE) return Fail(db, lastError_);  // a partial list is no answer
  entries = std::move(found);
  return true;
}

bool CVocabularyStore::HasWord(const std::string& word, bool& found) {
  found = false;
  bool exists = false;
  Db db = OpenNotebook(path_, lastError_, exists);
  if (!db) return false;
  if (!exists) return true;
  Statement find = Prepare(db, kWordId);
  if (!find) return Fail(db, lastError_);
  // Uses the same key as AddWord, so case and surrounding blanks do not matter.
  Bind(find, 1, VocabularyKey(word));
  int64_t id = 0;
  return QueryId(find, id, found) || Fail(db, lastError_);
}

bool CVocabularyStore::DeleteEntry(int64_t entryId) {
  bool exists = false;
  Db db = OpenNotebook(path_, lastError_, exists);
  if (!db) return false;
  if (!exists) return true;
  // Sentences and word go in one transaction, so no sentence is left pointing at a word that is
  // gone.
  if (!Exec(db, "BEGIN IMMEDIATE;") || !Run(db, kDeleteSentences, {entryId}) || !Run(db, kDeleteWord, {entryId}))
    return Fail(db, lastError_);
  return Exec(db, "COMMIT;") || Fail(db, lastError_);
}

bool CVocabularyStore::DeleteSentence(int64_t sentenceId) {
  bool exists = false;
  Db db = OpenNotebook(path_, lastError_, exists);
  if (!db) return false;
  if (!exists) return true;
  if (!Exec(db, "BEGIN IMMEDIATE;")) return Fail(db, lastError_);
  // The owning word must be read before the sentence is deleted, since that row is the only link
  // to it.
  Statement owner = Prepare(db, kWordOfSentence);
  if (!owner) return Fail(db, lastError_);
  Bind(owner, 1, sentenceId);
  int64_t wordId = 0;
  bool found = false;
  if (!QueryId(owner, wordId, found)) return Fail(db, lastError_);
  // QueryId stops on the row without running the select to its end, so the read is closed here
  // before the deletes and the commit.
  owner.reset();
  // The word goes only if no other sentence is left. An unknown sentence skips both deletes and
  // commits an empty transaction.
  if (found && (!Run(db, kDeleteSentence, {sentenceId}) || !Run(db, kDeleteWordWithoutSentences, {wordId})))
    return Fail(db, lastError_);
  return Exec(db, "COMMIT;") || Fail(db, lastError_);
}

}  // namespace tovrin
