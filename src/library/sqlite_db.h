#pragma once
// Small owners over the SQLite C API for the stores of UserStorage.db: one
// connection per operation, statements with bound parameters only.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tovrin::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }  // rolls back an open transaction
};
struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Opens an existing file for reading and writing, or brings it into being
// when `create` is set; null on failure, and for an empty path (SQLite would
// open a private temporary database). A failed open says why in `error`.
Db Open(const std::string& path, bool create, std::string* error = nullptr);
bool Exec(const Db& db, const char* sql);
Statement Prepare(const Db& db, const char* sql);
void Bind(const Statement& s, int index, const std::string& value);
void Bind(const Statement& s, int index, int64_t value);

// Column values of the current row; a NULL reads as empty text.
std::string ColumnText(const Statement& s, int column);
bool IsNull(const Statement& s, int column);
// False when the lookup itself failed; `exists` says whether the table is there.
bool TableExists(const Db& db, const char* table, bool& exists);
// Keeps the connection's latest error text in `error`; the answer of a failed operation.
bool Fail(const Db& db, std::string& error);

}  // namespace tovrin::sqlite
