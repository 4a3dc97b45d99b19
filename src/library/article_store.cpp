#include "library/article_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "library/sqlite_db.h"
#include "library/stored_text.h"

namespace tovrin {
namespace {

using sqlite::Bind;
using sqlite::ColumnText;
using sqlite::Db;
using sqlite::Exec;
using sqlite::Fail;
using sqlite::IsNull;
using sqlite::Open;
using sqlite::Prepare;
using sqlite::Statement;

// Exactly as the Windows program created it, so its files and ours agree.
constexpr const char* kCreate = "create table Article( Title VARCHAR(100),Content TEXT )";
constexpr const char* kTitles = "select Title from Article order by rowid";
// ?1 is a title's UTF-8 key, ?2 its code page 936 key (or ?1 again); ?3 a text.
constexpr const char* kLoad = "select Content from Article where Title=?1 or Title=?2 order by rowid";
constexpr const char* kFind = "select 1 from Article where Title=?1 or Title=?2 limit 1";
// Rewriting the title as well turns a legacy row into a UTF-8 row in place.
constexpr const char* kUpdate = "update Article set Title=?1, Content=?3 where Title=?1 or Title=?2";
constexpr const char* kInsert = "insert into Article(Title,Content) values (?1,?3)";
constexpr const char* kDelete = "delete from Article where Title=?1 or Title=?2";

// Binds ?1 and ?2 to the title's stored forms.
Statement PrepareForTitle(const Db& db, const char* sql, const std::string& title) {
  Statement s = Prepare(db, sql);
  if (!s) return s;
  const std::vector<std::string> keys = StoredTitleKeys(title);
  Bind(s, 1, keys.front());
  Bind(s, 2, keys.back());
  return s;
}

// The lookup's answer: 1 a row has the title, 0 none, -1 the lookup failed.
int TitleExists(const Db& db, const std::string& title) {
  Statement find = PrepareForTitle(db, kFind, title);
  if (!find) return -1;
  const int rc = sqlite3_step(find.get());
  return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
}

bool WriteArticle(const Db& db, bool exists, const std::string& text, const std::string& title) {
  Statement write = PrepareForTitle(db, exists ? kUpdate : kInsert, title);
  if (!write) return false;
  Bind(write, 3, EncodeStored(text));
  return sqlite3_step(write.get()) == SQLITE_DONE;
}

}  // namespace

bool CArticleStore::SetPath(const std::string& path) {
  path_ = path;
  std::error_code ec;  // any entry of that name counts, a folder too
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool CArticleStore::CreateTable() {
  lastError_.clear();
  Db db = Open(path_, true, &lastError_);  // only here may a missing file come into being
  if (!db) return false;
  return Exec(db, kCreate) || Fail(db, lastError_);
}

bool CArticleStore::GetTitles(std::vector<std::string>& titles) {
  lastError_.clear();
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  Statement list = Prepare(db, kTitles);
  if (!list) return Fail(db, lastError_);
  std::vector<std::string> found;
  int rc;
  while ((rc = sqlite3_step(list.get())) == SQLITE_ROW)
    if (!IsNull(list, 0)) found.push_back(DecodeStored(ColumnText(list, 0)));
  if (rc != SQLITE_DONE) return Fail(db, lastError_);  // a partial list is no answer
  titles.insert(titles.end(), found.begin(), found.end());
  return true;
}

bool CArticleStore::LoadArticle(const std::string& title, std::string& text) {
  lastError_.clear();
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  Statement load = PrepareForTitle(db, kLoad, title);
  if (!load) return Fail(db, lastError_);
  std::optional<std::string> found;  // with several rows, the last one's text
  int rc;
  while ((rc = sqlite3_step(load.get())) == SQLITE_ROW)
    if (!IsNull(load, 0)) found = DecodeStored(ColumnText(load, 0));
  if (rc != SQLITE_DONE) return Fail(db, lastError_);
  if (found) text = std::move(*found);
  return true;
}

// The lookup and the write run in one transaction, so a second copy of the
// program cannot insert the same title in between.
bool CArticleStore::SaveArticle(const std::string& text, const std::string& title) {
  lastError_.clear();
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  if (!Exec(db, "BEGIN IMMEDIATE;")) return Fail(db, lastError_);
  const int exists = TitleExists(db, title);
  if (exists < 0 || !WriteArticle(db, exists == 1, text, title)) return Fail(db, lastError_);
  return Exec(db, "COMMIT;") || Fail(db, lastError_);
}

bool CArticleStore::DeleteArticle(const std::string& title) {
  lastError_.clear();
  Db db = Open(path_, false, &lastError_);
  if (!db) return false;
  if (!Exec(db, "BEGIN IMMEDIATE;")) return Fail(db, lastError_);
  Statement remove = PrepareForTitle(db, kDelete, title);
  if (!remove || sqlite3_step(remove.get()) != SQLITE_DONE) return Fail(db, lastError_);
  remove.reset();
  return Exec(db, "COMMIT;") || Fail(db, lastError_);
}

}  // namespace tovrin
