#pragma once
// Direct access to a database file with the SQLite C API, standing in for
// another program (or another copy of ours) that wrote or holds the file.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace tovrin::test {

inline constexpr const char* kArticleTable =
    "create table Article( Title VARCHAR(100),Content TEXT )";

class SqliteFile {
 public:
  explicit SqliteFile(const std::string& path);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  void Exec(const std::string& sql);
  void InsertRaw(const std::string& title, const std::string& content);
  // Column 0 of every row, as text ("<null>" for NULL).
  std::vector<std::string> Column(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace tovrin::test
