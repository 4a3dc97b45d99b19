#pragma once
// CDraftStore: what the text box holds, kept beside the articles in
// "UserStorage.db" so that nothing typed is lost to a crash or a kill, in a
// table of its own with one row at most:
//   Draft(Id INTEGER PRIMARY KEY CHECK (Id = 1), Title TEXT, Edited INTEGER, Content TEXT)
// Title is the article the text came from, in the same column form as the
// article's row in Article (Base64 of its UTF-8 bytes), NULL for a text of
// no article. Edited is 1 when the text is not what the store keeps under
// that title (or was never stored); Content is the text itself (UTF-8, LF
// line breaks), empty when it is not edited: the article is then opened from
// the store again. A draft is never written into Article: the Article table
// is never touched here. Answers true or false and shows nothing.

#include <optional>
#include <string>

namespace tovrin {

struct Draft {
  std::optional<std::string> title;  // UTF-8
  bool edited = false;
  std::string text;  // UTF-8; empty unless edited
};

class CDraftStore {
 public:
  // The database file of the article store; it is never created here.
  void SetPath(const std::string& path) { path_ = path; }

  // True when the lookup worked; draft is set only when one is kept.
  bool LoadDraft(std::optional<Draft>& draft);
  // Replaces the draft kept.
  bool SaveDraft(const Draft& draft);
  // True also when none was kept.
  bool ClearDraft();

 private:
  std::string path_;
};

}  // namespace tovrin
