#pragma once
// CReadingPositionStore: where the user last read each saved article, in a
// table of its own beside the articles in "UserStorage.db":
//   ReadingPosition(Title TEXT PRIMARY KEY, Position INTEGER)
// Title holds the same column value as the article's row in Article (Base64
// of the title's UTF-8 bytes); Position is a sentence start in text-box
// positions. The Article table is never touched, so older copies of the
// program read the file as before. Answers true or false and shows nothing.

#include <string>

namespace tovrin {

class CReadingPositionStore {
 public:
  // The database file of the article store; it is never created here.
  void SetPath(const std::string& path) { path_ = path; }

  // True when the lookup worked; position is set only when one is kept.
  bool LoadPosition(const std::string& title, int& position);
  bool SavePosition(const std::string& title, int position);
  // True also when none was kept.
  bool DeletePosition(const std::string& title);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tovrin
