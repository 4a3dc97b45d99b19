/*
 * Wraps the SQLite calls the stores share, turning result codes into null owners or false. A
 * caller opens a connection, prepares a statement on it, binds from index 1 and steps it itself;
 * the owners finalize and close on every return path.
 */
#include "library/sqlite_db.h"

namespace tovrin::sqlite {
namespace {

// Long enough to ride out another copy's save, short enough not to hang the window.
constexpr int kBusyTimeoutMs = 1500;

}  // namespace

Db Open(const std::string& path, bool create, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no database file named";
    return nullptr;
  }
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Db db(raw);  // a failed open still hands back a handle to close
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before db closes it on return. Without a
    // handle only the code's general text is left.
    if (error) *error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

bool Exec(const Db& db, const char* sql) {
  return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Prepare(const Db& db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
  return Statement(raw);
}

void Bind(const Statement& s, int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary. An empty string
  // is bound as empty text, not NULL, which NOT NULL columns accept.
  sqlite3_bind_text(s.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void Bind(const Statement& s, int index, int64_t value) { sqlite3_bind_int64(s.get(), index, value); }

std::string ColumnText(const Statement& s, int column) {
  // The text is fetched before its length, because fetching may convert the value and change the
  // byte count.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), column))) : std::string();
}

bool IsNull(const Statement& s, int column) { return sqlite3_column_type(s.get(), column) == SQLITE_NULL; }

bool TableExists(const Db& db, const char* table, bool& exists) {
  Statement find = Prepare(db, "select 1 from sqlite_master where type='table' and name=?1");
  if (!find) return false;
  Bind(find, 1, std::string(table));
  const int rc = sqlite3_step(find.get());
  exists = rc == SQLITE_ROW;
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Fail(const Db& db, std::string& error) {
  // Reports the connection's latest error, so call it before further work on that connection.
  error = db ? sqlite3_errmsg(db.get()) : "no database";
  return false;
}

}  // namespace tovrin::sqlite
