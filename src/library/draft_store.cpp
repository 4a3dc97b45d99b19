/*
 * Keeps at most one draft in a table of its own, opening the database anew for each operation.
 * SaveDraft() creates the table when needed, while LoadDraft() and ClearDraft() take a missing
 * table as having no draft and succeed. Titles pass through EncodeStored() and DecodeStored(); the
 * text is stored as it is.
 */
#include "library/draft_store.h"

#include "library/sqlite_db.h"
#include "library/stored_text.h"

namespace tovrin {
namespace {

using namespace sqlite;

constexpr const char* kCreate =
    "create table if not exists Draft(Id INTEGER PRIMARY KEY CHECK (Id = 1), Title TEXT, Edited INTEGER, "
    "Content TEXT)";
constexpr const char* kLoad = "select Title, Edited, Content from Draft where Id=1";
// The Id is fixed at 1, so a second save conflicts with the first row and replaces it.
constexpr const char* kSave = "insert or replace into Draft(Id,Title,Edited,Content) values (1,?1,?2,?3)";

std::string Text(const Statement& s, int column) {
  // The text is fetched before its byte count, so that the count belongs to the UTF-8 form; null
  // becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), column))) : std::string();
}

Draft DraftOfRow(const Statement& s) {
  Draft draft;
  // NULL leaves the title unset, which keeps a text of no article apart from an article with an
  // empty title.
  if (sqlite3_column_type(s.get(), 0) != SQLITE_NULL) draft.title = DecodeStored(Text(s, 0));
  draft.edited = sqlite3_column_int(s.get(), 1) != 0;
  draft.text = Text(s, 2);
  return draft;
}

}  // namespace

bool CDraftStore::LoadDraft(std::optional<Draft>& draft) {
  Db db = Open(path_, false);
  bool exists = false;
  if (!db || !TableExists(db, "Draft", exists)) return false;
  if (!exists) return true;  // nothing was ever kept in this file
  Statement load = Prepare(db, kLoad);
  if (!load) return false;
  const int rc = sqlite3_step(load.get());
  if (rc == SQLITE_ROW) draft = DraftOfRow(load);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool CDraftStore::SaveDraft(const Draft& draft) {
  Db db = Open(path_, false);
  if (!db || !Exec(db, kCreate)) return false;
  Statement save = Prepare(db, kSave);
  if (!save) return false;
  if (draft.title) Bind(save, 1, EncodeStored(*draft.title));  // unbound: NULL
  Bind(save, 2, int64_t{draft.edited ? 1 : 0});
  Bind(save, 3, draft.edited ? draft.text : std::string());
  return sqlite3_step(save.get()) == SQLITE_DONE;
}

bool CDraftStore::ClearDraft() {
  Db db = Open(path_, false);
  bool exists = false;
  if (!db || !TableExists(db, "Draft", exists)) return false;
  // Without the table the delete could not even be prepared, so it is skipped and counts as
  // success.
  return !exists || Exec(db, "delete from Draft");
}

}  // namespace tovrin
