// The store against files it did not write: legacy databases, files that are
// no database, missing tables, and files held by another connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text_codec.h"
#include "library/article_store.h"
#include "library/base64.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ReadFile;
using test::SqliteFile;
using test::TempDir;

// value() throws when the text has no form in code page 936, so a mistyped fixture stops the test
// instead of storing other bytes.
std::string Gbk(const std::string& utf8) { return Utf8ToCp936(utf8).value(); }

// Every operation but SetPath answers false, says why, and the file stays as it was.
void ExpectEveryOperationFails(CArticleStore& store) {
  // Both outputs start with a value of their own, so the last two checks can tell whether a
  // failing call cleared, filled or extended them. CreateTable is left to the callers, as is the
  // check that the file is unchanged.
  std::vector<std::string> titles{"kept"};
  std::string text = "kept";
  EXPECT_FALSE(store.GetTitles(titles));
  EXPECT_NE(store.lastError(), "") << "GetTitles";
  EXPECT_FALSE(store.LoadArticle("title", text));
  EXPECT_NE(store.lastError(), "") << "LoadArticle";
  EXPECT_FALSE(store.SaveArticle("text", "title"));
  EXPECT_NE(store.lastError(), "") << "SaveArticle";
  EXPECT_FALSE(store.DeleteArticle("title"));
  EXPECT_NE(store.lastError(), "") << "DeleteArticle";
  EXPECT_EQ(titles, std::vector<std::string>{"kept"});
  EXPECT_EQ(text, "kept");
}

TEST(ArticleStoreFiles, CreateTableMakesTheFileWithTheKnownSchema) {
  TempDir dir;
  CArticleStore store;
  // SetPath answers whether something exists under the path, not whether the path was taken: it is
  // false in a fresh directory, yet CreateTable goes on to use that path.
  EXPECT_FALSE(store.SetPath(dir.File("UserStorage.db")));
  EXPECT_EQ(store.path(), dir.File("UserStorage.db"));
  ASSERT_TRUE(store.CreateTable());
  EXPECT_TRUE(store.SetPath(dir.File("UserStorage.db")));
  // SQLite keeps the statement as given, with its first two words in capitals.
  EXPECT_EQ(SqliteFile(store.path()).Column("select sql from sqlite_master"),
            std::vector<std::string>{"CREATE TABLE Article( Title VARCHAR(100),Content TEXT )"});
  EXPECT_FALSE(store.CreateTable());  // exists already
}

// Covers two states: a path with no file behind it, and a store that was never given a path. In
// the second even CreateTable has nowhere to make a file and answers false.
TEST(ArticleStoreFiles, OnlyCreateTableBringsAMissingFileIntoBeing) {
  TempDir dir;
  CArticleStore store;
  store.SetPath(dir.File("UserStorage.db"));
  ExpectEveryOperationFails(store);
  // SQLite's plain open creates a missing file, so this would catch an operation that opened the
  // path that way.
  EXPECT_FALSE(std::filesystem::exists(store.path()));
  CArticleStore unset;
  ExpectEveryOperationFails(unset);
  EXPECT_FALSE(unset.CreateTable());
}

// SetPath looks only at existence, so a text file counts as present. CreateTable must then refuse
// it, and the final comparison shows that neither it nor a failed save changed a byte.
TEST(ArticleStoreFiles, TextFileUnderTheNameIsNeverOverwritten) {
  TempDir dir;
  const std::string path = dir.File("UserStorage.db");
  const std::string notes = "These are my notes, not a database.\n";
  test::WriteFile(path, notes);
  CArticleStore store;
  EXPECT_TRUE(store.SetPath(path));
  EXPECT_FALSE(store.CreateTable());
  ExpectEveryOperationFails(store);
  EXPECT_EQ(ReadFile(path), notes);
}

// A directory is the other thing that can exist under the name without being a database: SetPath
// answers true, and the failures come from the later calls.
TEST(ArticleStoreFiles, FolderUnderTheNameCountsAsExisting) {
  TempDir dir;
  const std::string path = dir.File("UserStorage.db");
  std::filesystem::create_directory(path);
  CArticleStore store;
  EXPECT_TRUE(store.SetPath(path));
  EXPECT_FALSE(store.CreateTable());
  ExpectEveryOperationFails(store);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A valid database is not enough: the operations need the Article table and do not add it. With
// Other as the only name left in sqlite_master, a failed save has not created the table on the
// way.
TEST(ArticleStoreFiles, DatabaseWithoutTheTableIsNotRepaired) {
  TempDir dir;
  const std::string path = dir.File("UserStorage.db");
  SqliteFile(path).Exec("create table Other(x)");
  CArticleStore store;
  EXPECT_TRUE(store.SetPath(path));
  ExpectEveryOperationFails(store);
  EXPECT_EQ(SqliteFile(path).Column("select name from sqlite_master"),
            std::vector<std::string>{"Other"});
}

// A database as the Windows program wrote it: Base64 of code page 936 bytes.
class LegacyDatabase : public testing::Test {
 protected:
  // The insertion order gives the rows rowids 1 to 3, which the tests rely on for the order of
  // titles and for looking at rowid 1. The middle row is pure ASCII, whose bytes are the same in
  // code page 936 and UTF-8, so it reads the same under either encoding.
  void SetUp() override {
    SqliteFile file(path);
    file.Exec(test::kArticleTable);
    file.InsertRaw(Base64Encode(Gbk("英语短文")), Base64Encode(Gbk("第一段。\r\nSecond line.")));
    file.InsertRaw(Base64Encode("Plain English"), Base64Encode("Just ASCII."));
    file.InsertRaw(Base64Encode(Gbk("新闻：今天")), Base64Encode(Gbk("今天天气很好。")));
    ASSERT_TRUE(store.SetPath(path));
  }
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
  // stand in a function that returns one.
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    EXPECT_TRUE(store.GetTitles(titles));
    return titles;
  }

  // The order of the members matters: path is initialised from dir, so dir must come first.
  // Destruction runs in reverse, so the store ends before the directory object does.
  TempDir dir;
  std::string path = dir.File("UserStorage.db");
  CArticleStore store;
};

TEST_F(LegacyDatabase, TitlesAndTextsReadAsUtf8) {
  EXPECT_EQ(Titles(), (std::vector<std::string>{"英语短文", "Plain English", "新闻：今天"}));
  std::string text;
  ASSERT_TRUE(store.LoadArticle("英语短文", text));
  EXPECT_EQ(text, "第一段。\r\nSecond line.");
  ASSERT_TRUE(store.LoadArticle("新闻：今天", text));
  EXPECT_EQ(text, "今天天气很好。");
}

// The title is passed as UTF-8 but must match a row whose title holds code page 936 bytes. Saving
// updates that row where it stands, so the list keeps its order and gains no second entry. Both
// columns must change together, or one row would hold two encodings.
TEST_F(LegacyDatabase, SavingALegacyTitleRewritesItsRowAsUtf8) {
  ASSERT_TRUE(store.SaveArticle("改过的文章", "英语短文"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"英语短文", "Plain English", "新闻：今天"}));
  std::string text;
  ASSERT_TRUE(store.LoadArticle("英语短文", text));
  EXPECT_EQ(text, "改过的文章");
  SqliteFile file(path);
  EXPECT_EQ(file.Column("select Title from Article where rowid = 1"),
            std::vector<std::string>{Base64Encode("英语短文")});
  EXPECT_EQ(file.Column("select Content from Article where rowid = 1"),
            std::vector<std::string>{Base64Encode("改过的文章")});
}

// One title differs between the two encodings and one does not, so the deletion must find a row by
// its legacy bytes as well as by plain ASCII.
TEST_F(LegacyDatabase, DeletingALegacyTitleRemovesItsRow) {
  ASSERT_TRUE(store.DeleteArticle("新闻：今天"));
  ASSERT_TRUE(store.DeleteArticle("Plain English"));
  EXPECT_EQ(Titles(), std::vector<std::string>{"英语短文"});
}

// Starts from one committed article. The tests then open a second connection to the same file,
// which plays another running copy of the program.
class HeldDatabase : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(store.SetPath(path));
    ASSERT_TRUE(store.CreateTable());
    ASSERT_TRUE(store.SaveArticle("committed text", "committed"));
  }
  TempDir dir;
  std::string path = dir.File("UserStorage.db");
  CArticleStore store;
};

TEST_F(HeldDatabase, ExclusiveLockOfAnotherCopyMakesEveryOperationFail) {
  {
    SqliteFile other(path);
    // With SQLite's rollback journal an exclusive lock shuts out readers as well as writers, so
    // even GetTitles and LoadArticle fail.
    other.Exec("BEGIN EXCLUSIVE;");
    ExpectEveryOperationFails(store);
    // The helper's last call is DeleteArticle, so this is the reason that call left behind, in
    // SQLite's own words for a busy database.
    EXPECT_EQ(store.lastError(), "database is locked");
  }  // the other copy ends without committing
  // The same store object is used again without a new SetPath: a failure on a lock must not leave
  // it unusable once the lock is gone.
  std::vector<std::string> titles;
  ASSERT_TRUE(store.GetTitles(titles));
  EXPECT_EQ(store.lastError(), "") << "a success leaves no reason behind";
  EXPECT_EQ(titles, std::vector<std::string>{"committed"});
}

// BEGIN IMMEDIATE reserves the right to write but lets others read on. The store therefore cannot
// save or delete, while its reads show the last committed state, without the row the other copy
// has yet to commit.
TEST_F(HeldDatabase, OpenWriteTransactionOfAnotherCopyBlocksOnlyWrites) {
  SqliteFile other(path);
  other.Exec("BEGIN IMMEDIATE;");
  other.InsertRaw(Base64Encode("theirs"), Base64Encode("their text"));
  EXPECT_FALSE(store.SaveArticle("mine", "mine"));
  EXPECT_FALSE(store.DeleteArticle("committed"));
  std::vector<std::string> titles;
  ASSERT_TRUE(store.GetTitles(titles));
  EXPECT_EQ(titles, std::vector<std::string>{"committed"});
  // Committing in rollback mode needs all readers gone, so this also depends on the store not
  // keeping its read open after GetTitles.
  other.Exec("COMMIT;");
  // GetTitles appends to the list it is given, so without this "committed" would appear twice.
  titles.clear();
  ASSERT_TRUE(store.GetTitles(titles));
  EXPECT_EQ(titles, (std::vector<std::string>{"committed", "theirs"}));
}

}  // namespace
}  // namespace tovrin
