#pragma once
// CArticleStore: the saved articles in the SQLite file "UserStorage.db", one
// row per title, both columns Base64 of the value's bytes. No connection is
// kept between operations. Answers true or false and shows nothing; the
// reason of a failure is kept for the caller to show.

#include <string>
#include <vector>

namespace tovrin {

class CArticleStore {
 public:
  // True when a file or folder of that name exists.
  bool SetPath(const std::string& path);
  bool CreateTable();
  bool GetTitles(std::vector<std::string>& titles);
  bool LoadArticle(const std::string& title, std::string& text);
  bool SaveArticle(const std::string& text, const std::string& title);
  bool DeleteArticle(const std::string& title);

  const std::string& path() const { return path_; }
  // Why the latest operation answered false, in SQLite's words; empty after
  // an operation that succeeded.
  const std::string& lastError() const { return lastError_; }

 private:
  std::string path_;
  std::string lastError_;
};

}  // namespace tovrin
