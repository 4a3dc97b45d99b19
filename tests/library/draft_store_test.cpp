// The text box's draft beside the articles in a real database file.
#include "library/draft_store.h"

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

// The article store creates the database file and its Article table first, then the draft store is
// pointed at the same path. The order matters because the draft store makes no file of its own: on
// a path with no file its calls fail.
class DraftStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    articles.SetPath(dir.File("UserStorage.db"));
    ASSERT_TRUE(articles.CreateTable());
    drafts.SetPath(articles.path());
  }
  // A failed LoadDraft marks the test as failed but does not stop it, so in a passing test nullopt
  // means the load worked and found no draft.
  std::optional<Draft> Load() {
    std::optional<Draft> draft;
    EXPECT_TRUE(drafts.LoadDraft(draft));
    return draft;
  }

  TempDir dir;
  CArticleStore articles;
  CDraftStore drafts;
};

struct DraftCase {
  const char* name;
  Draft draft;
};

class DraftRoundTrip : public DraftStoreTest, public testing::WithParamInterface<DraftCase> {};

TEST_P(DraftRoundTrip, WhatWasKeptComesBack) {
  const Draft& kept = GetParam().draft;
  ASSERT_TRUE(drafts.SaveDraft(kept));
  const std::optional<Draft> back = Load();
  // Stops here when nothing came back, because the lines below dereference the optional.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, kept.title);
  EXPECT_EQ(back->edited, kept.edited);
  // Text is kept only for an edited draft. The ArticleAsStored case saves "its text is not kept
  // twice" with edited false and must get an empty text back.
  EXPECT_EQ(back->text, kept.edited ? kept.text : std::string());
}

// The titles cover a plain one, none at all, and one holding a quote and a statement that would
// run if it were pasted into the SQL.
const DraftCase kDrafts[] = {
    {"EditedArticle", {"英语短文", true, "改过的第一段。\n第二行，带 'quotes' 和 %s。\n"}},
    {"TextOfNoArticle", {std::nullopt, true, "Typed before any save."}},
    {"ArticleAsStored", {"Lesson", false, "its text is not kept twice"}},
    {"EmptyTitleAndText", {"", true, ""}},
    {"TitleThatLooksLikeSql", {"x'); drop table Article; --", true, "t"}},
};

INSTANTIATE_TEST_SUITE_P(Drafts, DraftRoundTrip, testing::ValuesIn(kDrafts),
                         [](const auto& info) { return std::string(info.param.name); });

// The second save has another title than the first and still replaces it, so the draft is not kept
// per title.
TEST_F(DraftStoreTest, OneDraftAtMostTheLatestWins) {
  EXPECT_EQ(Load(), std::nullopt);
  ASSERT_TRUE(drafts.SaveDraft({"First", true, "one"}));
  ASSERT_TRUE(drafts.SaveDraft({std::nullopt, true, "two"}));
  const std::optional<Draft> back = Load();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, std::nullopt);
  EXPECT_EQ(back->text, "two");
  // Counted over a second connection, since LoadDraft hands out one draft and would not show a row
  // left behind.
  EXPECT_EQ(SqliteFile(articles.path()).Column("select count(*) from Draft"), std::vector<std::string>{"1"});
  ASSERT_TRUE(drafts.ClearDraft());
  EXPECT_EQ(Load(), std::nullopt);
  // Clearing again with nothing kept is still a success.
  EXPECT_TRUE(drafts.ClearDraft());
}

TEST_F(DraftStoreTest, TableOfItsOwnLeavesArticleAsItWas) {
  ASSERT_TRUE(articles.SaveArticle("Stored text.", "Lesson"));
  ASSERT_TRUE(drafts.SaveDraft({"Lesson", true, "Edited text."}));
  std::string stored;
  ASSERT_TRUE(articles.LoadArticle("Lesson", stored));
  EXPECT_EQ(stored, "Stored text.");
  SqliteFile file(articles.path());
  EXPECT_EQ(file.Column("select sql from sqlite_master where name='Article'"),
            std::vector<std::string>{"CREATE TABLE Article( Title VARCHAR(100),Content TEXT )"});
  // The same key as the article's row.
  EXPECT_EQ(file.Column("select Draft.Content from Draft join Article using (Title)"),
            std::vector<std::string>{"Edited text."});
  // The title column holds Base64, here "TGVzc29u" for "Lesson". A plain title in either table
  // would break the join above.
  EXPECT_EQ(file.Column("select Title from Draft"), std::vector<std::string>{Base64Encode("Lesson")});
}

// A file from an older copy has no such table: nothing is kept, and only a
// save adds the table.
TEST_F(DraftStoreTest, OlderFileWithoutTheTableReadsAsNoDraft) {
  EXPECT_EQ(Load(), std::nullopt);
  EXPECT_TRUE(drafts.ClearDraft());
  // Asked last, so it covers the clear as well as the load.
  EXPECT_TRUE(SqliteFile(articles.path()).Column("select name from sqlite_master where name='Draft'").empty());
}

TEST(DraftStoreFiles, MissingOrForeignFilesFailWithoutCreatingAnything) {
  TempDir dir;
  CDraftStore drafts;
  std::optional<Draft> draft;
  drafts.SetPath(dir.File("absent.db"));
  EXPECT_FALSE(drafts.SaveDraft({std::nullopt, true, "x"}));
  EXPECT_FALSE(drafts.LoadDraft(draft));
  EXPECT_FALSE(drafts.ClearDraft());
  struct stat st;
  // A plain SQLite open creates a missing file, so the test looks on the disk after the three
  // failed calls.
  EXPECT_NE(stat(dir.File("absent.db").c_str(), &st), 0);
  const std::string notes = "this is no database, only a text file of some length\n";
  test::WriteFile(dir.File("text.db"), notes);
  drafts.SetPath(dir.File("text.db"));
  EXPECT_FALSE(drafts.SaveDraft({std::nullopt, true, "x"}));
  EXPECT_FALSE(drafts.LoadDraft(draft));
  // The refused save must not have touched a byte of the foreign file.
  EXPECT_EQ(test::ReadFile(dir.File("text.db")), notes);
  EXPECT_EQ(draft, std::nullopt);
}

}  // namespace
}  // namespace tovrin
