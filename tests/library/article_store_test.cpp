/*
 * Exercises the article store on a database it created itself, one fresh file for each test. Texts
 * go in through SaveArticle and come back through the fixture's Titles and Load, which also check
 * that the call succeeded. Where the stored form matters, or a state the store would not produce
 * itself, the tests open the same file directly through SqliteFile. Together they fix the rules
 * callers depend on: titles are listed in row order, a save under a known title replaces its text,
 * and a missing title is no error.
 */
#include "library/article_store.h"

#include <gtest/gtest.h>

#include "core/text_codec.h"
#include "library/base64.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::SqliteFile;
using test::TempDir;

class ArticleStore : public testing::Test {
 protected:
  // False is the expected answer, as the file does not exist yet. A fatal failure in here makes
  // GoogleTest skip the test body, so no test runs without its table.
  void SetUp() override {
    ASSERT_FALSE(store.SetPath(dir.File("UserStorage.db")));
    ASSERT_TRUE(store.CreateTable());
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    EXPECT_TRUE(store.GetTitles(titles));
    return titles;
  }
  // The marker comes back when LoadArticle succeeds but finds no such title. That keeps a missing
  // article apart from one stored with an empty text, which comes back as "".
  std::string Load(const std::string& title) {
    std::string text = "<untouched>";
    EXPECT_TRUE(store.LoadArticle(title, text));
    return text;
  }

  TempDir dir;
  CArticleStore store;
};

struct Article {
  const char* name;
  std::string title;
  std::string text;
};

// Titles must differ, since a second save under the same title would replace the first and shorten
// the list. The entries carry characters that would do harm if text were pasted into an SQL
// statement or used as a printf format.
const std::vector<Article> kArticles = {
    {"plain", "A Short Story", "Once upon a time.\r\nThe end."},
    {"quotes", "It's 'quoted' \"twice\"", "Don't stop; it's fine."},
    {"injection", "x'); drop table Article; --", "'; delete from Article; --"},
    {"percent", "100% %s %d %n", "%s%s%s%n"},
    {"backslash", "C:\\folder\\file", "\\n is not a line break\\"},
    {"chinese", "英语文章 第一篇", "这是一篇中文说明。English follows."},
    {"emptyText", "Nothing yet", ""},
};

TEST_F(ArticleStore, ArticlesAreListedLoadedAndDeletedByTitle) {
  for (const Article& a : kArticles) ASSERT_TRUE(store.SaveArticle(a.text, a.title)) << a.name;
  std::vector<std::string> expected;
  for (const Article& a : kArticles) expected.push_back(a.title);
  EXPECT_EQ(Titles(), expected);
  for (const Article& a : kArticles) EXPECT_EQ(Load(a.title), a.text) << a.name;
  for (const Article& a : kArticles) EXPECT_TRUE(store.DeleteArticle(a.title)) << a.name;
  EXPECT_TRUE(Titles().empty());
}

// Looks past the store at the raw columns, as a store that wrote and read some other form
// consistently would pass the tests that go through it alone.
TEST_F(ArticleStore, ColumnsHoldBase64OfTheUtf8Bytes) {
  for (const Article& a : kArticles) ASSERT_TRUE(store.SaveArticle(a.text, a.title));
  SqliteFile file(store.path());
  const auto titles = file.Column("select Title from Article order by rowid");
  const auto texts = file.Column("select Content from Article order by rowid");
  // An empty text must be stored as an empty string of type text, not as NULL, whose typeof is
  // "null". Each row should give the same value, so this query needs no order.
  const auto types = file.Column("select typeof(Title) || typeof(Content) from Article");
  ASSERT_EQ(titles.size(), kArticles.size());
  for (size_t i = 0; i < kArticles.size(); ++i) {
    EXPECT_EQ(titles[i], Base64Encode(kArticles[i].title));
    EXPECT_EQ(texts[i], Base64Encode(kArticles[i].text));
    EXPECT_EQ(types[i], "texttext");
  }
}

// Deleting the row and inserting a new one would list first, third, second. The unchanged order
// shows that the row was updated, and the count that none was added.
TEST_F(ArticleStore, SavingAnExistingTitleReplacesItsTextInPlace) {
  for (const char* t : {"first", "second", "third"}) ASSERT_TRUE(store.SaveArticle("old", t));
  ASSERT_TRUE(store.SaveArticle("new text", "second"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(Load("second"), "new text");
  EXPECT_EQ(Load("first"), "old");
  EXPECT_EQ(SqliteFile(store.path()).Column("select count(*) from Article"),
            std::vector<std::string>{"3"});
}

// Both calls answer true for an unknown title, so a caller can learn that nothing was loaded only
// from its text being left as it was.
TEST_F(ArticleStore, MissingTitleLoadsNothingAndDeletesWithoutComplaint) {
  ASSERT_TRUE(store.SaveArticle("text", "present"));
  EXPECT_EQ(Load("absent"), "<untouched>");
  EXPECT_TRUE(store.DeleteArticle("absent"));
  EXPECT_EQ(Titles(), std::vector<std::string>{"present"});
}

TEST_F(ArticleStore, TitlesAreAppendedToTheCallersList) {
  ASSERT_TRUE(store.SaveArticle("text", "stored"));
  std::vector<std::string> titles{"already there"};
  ASSERT_TRUE(store.GetTitles(titles));
  EXPECT_EQ(titles, (std::vector<std::string>{"already there", "stored"}));
}

// The title is far longer than the column's declared VARCHAR(100), a limit SQLite does not
// enforce. Its Base64 form also spans several lines (2000 / 57 gives 35 line breaks), so replacing
// and deleting must match a title with breaks inside it.
TEST_F(ArticleStore, LongTitlesAndLargeTextsSaveLikeAnyOther) {
  const std::string title(2000, 'T');
  std::string text;
  while (text.size() < 2 * 1024 * 1024) text += "A sentence of the long article, 中文也有. ";
  ASSERT_TRUE(store.SaveArticle(text, title));
  EXPECT_EQ(Load(title), text);
  ASSERT_TRUE(store.SaveArticle(text + "more", title));
  EXPECT_EQ(Load(title), text + "more");
  EXPECT_EQ(Titles(), std::vector<std::string>{title});
  ASSERT_TRUE(store.DeleteArticle(title));
  EXPECT_TRUE(Titles().empty());
}

// Saving replaces by title, so duplicates have to be inserted behind the store's back. The last
// row wins on loading, the NULL content in the middle row does not get in the way, each row is
// listed, and one deletion removes all three.
TEST_F(ArticleStore, WithDuplicateRowsTheLastRowsTextLoads) {
  SqliteFile file(store.path());
  file.InsertRaw(Base64Encode("twice"), Base64Encode("older"));
  // Pasting the title into the statement works here because the Base64 alphabet has no apostrophe.
  file.Exec("insert into Article(Title,Content) values ('" + Base64Encode("twice") + "', NULL)");
  file.InsertRaw(Base64Encode("twice"), Base64Encode("newer"));
  EXPECT_EQ(Load("twice"), "newer");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"twice", "twice", "twice"}));
  ASSERT_TRUE(store.DeleteArticle("twice"));
  EXPECT_TRUE(Titles().empty());
}

// "写邪" in code page 936 is D0 B4 D0 B0, the UTF-8 bytes of "да": each title
// keeps its own row, and deleting one leaves the other.
TEST_F(ArticleStore, TitleWhoseLegacyBytesSpellAnotherTitleIsAnArticleOfItsOwn) {
  // These two checks establish the clash itself. If the conversion or the encoding of this source
  // gave other bytes, the rest would pass without testing anything.
  ASSERT_EQ(Utf8ToCp936("写邪"), std::optional<std::string>("\xD0\xB4\xD0\xB0"));
  ASSERT_EQ(std::string("да"), "\xD0\xB4\xD0\xB0");
  ASSERT_TRUE(store.SaveArticle("Русский текст.", "да"));
  ASSERT_TRUE(store.SaveArticle("中文文章。", "写邪"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"да", "写邪"}));
  EXPECT_EQ(Load("да"), "Русский текст.");
  EXPECT_EQ(Load("写邪"), "中文文章。");
  ASSERT_TRUE(store.DeleteArticle("写邪"));
  EXPECT_EQ(Titles(), std::vector<std::string>{"да"});
  EXPECT_EQ(Load("да"), "Русский текст.");
  // With its own row gone, the title must not fall back to the remaining row, whose bytes equal
  // its code page 936 form.
  EXPECT_EQ(Load("写邪"), "<untouched>");
}

}  // namespace
}  // namespace tovrin
