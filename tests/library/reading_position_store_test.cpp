// Reading positions beside the articles in a real database file.
#include "library/reading_position_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "library/article_store.h"
#include "library/base64.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::SqliteFile;
using test::TempDir;

// Positions go into the file that already holds the Article table, so the tests can look at both
// tables side by side.
class ReadingPositions : public testing::Test {
 protected:
  void SetUp() override {
    articles.SetPath(dir.File("UserStorage.db"));
    ASSERT_TRUE(articles.CreateTable());
    positions.SetPath(articles.path());
  }
  // -1 when no position is kept.
  int Load(const std::string& title) {
    // The store reports "no position" by leaving this value alone while still returning true, so
    // -1 comes back unless a position was found.
    int position = -1;
    EXPECT_TRUE(positions.LoadPosition(title, position));
    return position;
  }

  TempDir dir;
  CArticleStore articles;
  CReadingPositionStore positions;
};

// Titles are compared exactly: "Lesson" and "lesson" differ only in case and keep 250 and 7.
TEST_F(ReadingPositions, EachTitleKeepsItsOwnLatestPosition) {
  const std::vector<std::pair<std::string, int>> kept = {
      {"Lesson", 120}, {"lesson", 7}, {"英语文章 第一篇", 3056},
      {"x'); drop table Article; --", 42}, {"", 9}};
  for (const auto& [title, position] : kept) ASSERT_TRUE(positions.SavePosition(title, position));
  // A second save for a title overwrites its position, so 120 is gone afterwards.
  ASSERT_TRUE(positions.SavePosition("Lesson", 250));
  EXPECT_EQ(Load("Lesson"), 250);
  EXPECT_EQ(Load("lesson"), 7);
  EXPECT_EQ(Load("英语文章 第一篇"), 3056);
  EXPECT_EQ(Load("x'); drop table Article; --"), 42);
  EXPECT_EQ(Load(""), 9);
  EXPECT_EQ(Load("never read"), -1);
  // Six saves were made for five different titles, so an overwritten position must not leave a
  // sixth row.
  EXPECT_EQ(SqliteFile(articles.path()).Column("select count(*) from ReadingPosition"),
            std::vector<std::string>{"5"});
}

TEST_F(ReadingPositions, TableHasItsOwnColumnsAndLeavesArticleAsItWas) {
  ASSERT_TRUE(articles.SaveArticle("One. Two.", "Lesson"));
  ASSERT_TRUE(positions.SavePosition("Lesson", 5));
  SqliteFile file(articles.path());
  EXPECT_EQ(file.Column("select sql from sqlite_master where name='Article'"),
            std::vector<std::string>{"CREATE TABLE Article( Title VARCHAR(100),Content TEXT )"});
  // The last number is the column's place in the primary key: 1 for Title, 0 for Position, which
  // is not part of it. The key allows a title one row.
  EXPECT_EQ(file.Column("select name || ':' || type || ':' || pk from pragma_table_info('ReadingPosition')"),
            (std::vector<std::string>{"Title:TEXT:1", "Position:INTEGER:0"}));
  // The same key as the article's row, so the two tables join on Title.
  EXPECT_EQ(file.Column("select Position from ReadingPosition join Article using (Title)"),
            std::vector<std::string>{"5"});
  // Titles are stored as Base64, the form the Article table uses too. Storing them plain would
  // make the join above find nothing.
  EXPECT_EQ(file.Column("select Title from ReadingPosition"),
            std::vector<std::string>{Base64Encode("Lesson")});
}

// Deleting a title that was never kept counts as success, so a caller need not check for it first.
TEST_F(ReadingPositions, DeletingRemovesOnlyThatTitle) {
  ASSERT_TRUE(positions.SavePosition("first", 10));
  ASSERT_TRUE(positions.SavePosition("second", 20));
  ASSERT_TRUE(positions.DeletePosition("first"));
  EXPECT_EQ(Load("first"), -1);
  EXPECT_EQ(Load("second"), 20);
  EXPECT_TRUE(positions.DeletePosition("never kept"));
}

// A file from an older copy has no such table: it is read as "nothing kept"
// and only a save adds the table.
TEST_F(ReadingPositions, OlderFileWithoutTheTableReadsAsNothingKept) {
  EXPECT_EQ(Load("Lesson"), -1);
  EXPECT_TRUE(positions.DeletePosition("Lesson"));
  SqliteFile file(articles.path());
  // Checked after both the load and the delete, since neither may create the table.
  EXPECT_TRUE(file.Column("select name from sqlite_master where name='ReadingPosition'").empty());
}

TEST_F(ReadingPositions, StrangeValuesInTheFileAreNoPosition) {
  ASSERT_TRUE(positions.SavePosition("Lesson", 1));
  // SQLite keeps text that is not a number as it is, even in an INTEGER column, so a file can
  // really hold such a value.
  SqliteFile(articles.path()).Exec("update ReadingPosition set Position='soon'");
  // The load still succeeds, as the helper demands, and the value is treated as if no position
  // were kept. A plain conversion to a number would have given 0.
  EXPECT_EQ(Load("Lesson"), -1);
}

TEST(ReadingPositionFiles, MissingOrForeignFilesFailWithoutCreatingAnything) {
  TempDir dir;
  CReadingPositionStore positions;
  int position = -1;
  positions.SetPath(dir.File("absent.db"));
  EXPECT_FALSE(positions.SavePosition("Lesson", 3));
  EXPECT_FALSE(positions.LoadPosition("Lesson", position));
  EXPECT_FALSE(positions.DeletePosition("Lesson"));
  struct stat st;
  // SQLite by default creates a file it is asked to open, so the failed calls are followed by a
  // look at the disk.
  EXPECT_NE(stat(dir.File("absent.db").c_str(), &st), 0);
  test::WriteFile(dir.File("text.db"), "this is no database, only a text file of some length\n");
  positions.SetPath(dir.File("text.db"));
  EXPECT_FALSE(positions.SavePosition("Lesson", 3));
  EXPECT_FALSE(positions.LoadPosition("Lesson", position));
  // The text file must be unchanged byte for byte after the refused save and load.
  EXPECT_EQ(test::ReadFile(dir.File("text.db")),
            "this is no database, only a text file of some length\n");
  positions.SetPath("");
  EXPECT_FALSE(positions.SavePosition("Lesson", 3));
  // None of the failed loads may write to the caller's variable.
  EXPECT_EQ(position, -1);
}

}  // namespace
}  // namespace tovrin
