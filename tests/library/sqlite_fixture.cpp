/*
 * Gives tests a connection of their own to a database file, so they can check or change what a
 * store wrote without going through that store. The constructor opens the connection that the
 * other methods share, and the destructor closes it. SQL errors are reported as test failures, not
 * thrown or returned.
 */
#include "sqlite_fixture.h"

#include <gtest/gtest.h>

namespace tovrin::test {

SqliteFile::SqliteFile(const std::string& path) {
  EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
}

SqliteFile::~SqliteFile() { sqlite3_close_v2(db_); }

void SqliteFile::Exec(const std::string& sql) {
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

void SqliteFile::InsertRaw(const std::string& title, const std::string& content) {
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db_, "insert into Article(Title,Content) values (?,?)", -1, &s,
                               nullptr),
            SQLITE_OK);
  // Passing the lengths keeps a text whole even if it holds a zero byte.
  sqlite3_bind_text(s, 1, title.data(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, content.data(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
  sqlite3_finalize(s);
}

std::vector<std::string> SqliteFile::Column(const std::string& sql) {
  std::vector<std::string> values;
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
  // The statement stays null if preparing failed, and the result is then an empty list.
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    values.push_back(text ? std::string(text, sqlite3_column_bytes(s, 0)) : "<null>");
  }
  sqlite3_finalize(s);
  return values;
}

}  // namespace tovrin::test
