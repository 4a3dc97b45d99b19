/*
 * Keeps one integer per title, with a fresh connection for each call that closes when the call
 * returns. Loading and deleting look for the table first, while saving makes it on demand. The
 * three share the encoded title as key, so a change to the encoding in one must be made in the
 * others.
 */
#include "library/reading_position_store.h"

#include "library/sqlite_db.h"
#include "library/stored_text.h"

namespace tovrin {
namespace {

using namespace sqlite;

constexpr const char* kCreate =
    "create table if not exists ReadingPosition(Title TEXT PRIMARY KEY, Position INTEGER)";
constexpr const char* kLoad = "select Position from ReadingPosition where Title=?1";
// The primary key on Title is what makes the conflict clause fire, so a second save overwrites the
// row.
constexpr const char* kSave =
    "insert into ReadingPosition(Title,Position) values (?1,?2) "
    "on conflict(Title) do update set Position=excluded.Position";
constexpr const char* kDelete = "delete from ReadingPosition where Title=?1";

}  // namespace

bool CReadingPositionStore::LoadPosition(const std::string& title, int& position) {
  Db db = Open(path_, false);
  bool exists = false;
  if (!db || !TableExists(db, "ReadingPosition", exists)) return false;
  // Preparing kLoad without the table would fail, and a missing table is no error here.
  if (!exists) return true;  // nothing was ever kept in this file
  Statement load = Prepare(db, kLoad);
  if (!load) return false;
  Bind(load, 1, EncodeStored(title));
  const int rc = sqlite3_step(load.get());
  // With no row, or a value that is not an integer, position keeps what the caller put in it.
  if (rc == SQLITE_ROW && sqlite3_column_type(load.get(), 0) == SQLITE_INTEGER)
    position = sqlite3_column_int(load.get(), 0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool CReadingPositionStore::SavePosition(const std::string& title, int position) {
  Db db = Open(path_, false);
  if (!db || !Exec(db, kCreate)) return false;
  Statement save = Prepare(db, kSave);
  if (!save) return false;
  Bind(save, 1, EncodeStored(title));
  Bind(save, 2, int64_t{position});
  return sqlite3_step(save.get()) == SQLITE_DONE;
}

bool CReadingPositionStore::DeletePosition(const std::string& title) {
  Db db = Open(path_, false);
  bool exists = false;
  if (!db || !TableExists(db, "ReadingPosition", exists)) return false;
  if (!exists) return true;
  Statement remove = Prepare(db, kDelete);
  if (!remove) return false;
  Bind(remove, 1, EncodeStored(title));
  // A delete that matches no row also ends in SQLITE_DONE.
  return sqlite3_step(remove.get()) == SQLITE_DONE;
}

}  // namespace tovrin
