// The pronunciation dictionary beside the articles in a real database file.
#include "library/lexicon_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <grp.h>

#include <functional>

#include "library/article_store.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ReadFile;
using test::SqliteFile;
using test::TempDir;

// The set mixes rules with and without explicit flags, a non-Latin word, and quotes that would end
// an SQL string if they were not bound or escaped.
const std::vector<LexiconRule> kRules = {
    {"Nguyen", "win"},
    {"GPL", "[[dZi:pi:'El]]"},
    {"US", "you ess", true, true},
    {"北京", "bay jing", false, false},
    {"x'); drop table Article; --", "it's \"quoted\""},
};

// The store shares its file with an article that is already saved, so a test can check that
// writing rules leaves it alone.
class LexiconStore : public testing::Test {
 protected:
  void SetUp() override {
    articles.SetPath(dir.File("UserStorage.db"));
    ASSERT_TRUE(articles.CreateTable());
    ASSERT_TRUE(articles.SaveArticle("One. Two.", "Lesson"));
    store.SetPath(articles.path());
  }
  std::vector<LexiconRule> Load() {
    // Starts with a rule that is in no saved set. A load that appended to the list instead of
    // replacing it would leave this rule in the result.
    std::vector<LexiconRule> rules = {{"left", "as it was"}};
    EXPECT_TRUE(store.LoadRules(rules)) << store.lastError();
    return rules;
  }

  TempDir dir;
  CArticleStore articles;
  CLexiconStore store;
};

TEST_F(LexiconStore, KeepsTheRulesInTheirOrder) {
  ASSERT_TRUE(store.SaveRules(kRules)) << store.lastError();
  EXPECT_EQ(Load(), kRules);
  // Saving replaces the whole set: five rules become two, in the new order, and then an empty list
  // leaves none.
  ASSERT_TRUE(store.SaveRules({kRules[2], kRules[0]}));
  EXPECT_EQ(Load(), (std::vector<LexiconRule>{kRules[2], kRules[0]}));
  ASSERT_TRUE(store.SaveRules({}));
  EXPECT_TRUE(Load().empty());
}

TEST_F(LexiconStore, HasATableOfItsOwnAndLeavesArticleAsItWas) {
  ASSERT_TRUE(store.SaveRules(kRules));
  SqliteFile file(articles.path());
  EXPECT_EQ(file.Column("select sql from sqlite_master where name='Article'"),
            std::vector<std::string>{"CREATE TABLE Article( Title VARCHAR(100),Content TEXT )"});
  EXPECT_EQ(file.Column("select name || ':' || type || ':' || \"notnull\" from pragma_table_info('Lexicon')"),
            (std::vector<std::string>{"Word:TEXT:1", "Say:TEXT:1", "WholeWord:INTEGER:1", "MatchCase:INTEGER:1"}));
  // Rules are stored in list order, so row 3 is kRules[2], the "US" rule. Its two true flags are
  // joined as the digits 1 and 1, giving "US=you ess:11".
  EXPECT_EQ(file.Column("select Word || '=' || Say || ':' || WholeWord || MatchCase from Lexicon where rowid=3"),
            std::vector<std::string>{"US=you ess:11"});
  std::string text;
  ASSERT_TRUE(articles.LoadArticle("Lesson", text));
  EXPECT_EQ(text, "One. Two.");
}

// A file from an older copy has no such table: it reads as an empty
// dictionary and only a save adds the table.
TEST_F(LexiconStore, FileWithoutTheTableHasNoRules) {
  EXPECT_TRUE(Load().empty());
  // Runs after the load, to show that reading did not add the table.
  EXPECT_TRUE(SqliteFile(articles.path()).Column("select name from sqlite_master where name='Lexicon'").empty());
}

// A set is refused as a whole, and the reason counts rules from 1.
TEST_F(LexiconStore, RefusesABadSetAndKeepsWhatItHad) {
  ASSERT_TRUE(store.SaveRules(kRules));
  // The first rule turns "cat" into "dog" and the second would turn that "dog" into "hound", so
  // the replacements would chain.
  EXPECT_FALSE(store.SaveRules({{"cat", "dog"}, {"dog", "hound"}}));
  EXPECT_EQ(store.lastError(), "第 2 条：“dog”出现在“cat”的读法“dog”里，替换会连锁进行。");
  EXPECT_FALSE(store.SaveRules({{"cat", std::string(10000, 'a')}}));
  EXPECT_EQ(store.lastError(), "第 1 条：读法太长：最多 200 个字符。");
  // Compared after both refusals, so neither may have removed the old rows before finding the bad
  // rule.
  EXPECT_EQ(Load(), kRules);
}

TEST(LexiconStoreFiles, MissingOrCorruptFilesFailWithAReasonAndStayAsTheyWere) {
  TempDir dir;
  CLexiconStore store;
  std::vector<LexiconRule> rules;
  store.SetPath(dir.File("absent.db"));
  EXPECT_FALSE(store.LoadRules(rules));
  EXPECT_FALSE(store.SaveRules(kRules));
  EXPECT_FALSE(store.lastError().empty());
  struct stat st;
  EXPECT_NE(stat(dir.File("absent.db").c_str(), &st), 0) << "nothing is made";

  // Opens with the 15 letters of a real SQLite header, but the sixteenth byte has to be zero and
  // is 0x7F here, so SQLite rejects the file.
  const std::string garbage = "SQLite format 3" + std::string(200, '\x7F') + "not a page at all\n";
  test::WriteFile(dir.File("corrupt.db"), garbage);
  store.SetPath(dir.File("corrupt.db"));
  EXPECT_FALSE(store.LoadRules(rules));
  EXPECT_NE(store.lastError().find("not a database"), std::string::npos) << store.lastError();
  EXPECT_FALSE(store.SaveRules(kRules));
  EXPECT_NE(store.lastError().find("not a database"), std::string::npos) << store.lastError();
  EXPECT_EQ(ReadFile(dir.File("corrupt.db")), garbage);
  EXPECT_TRUE(rules.empty());
}

// Runs the call in a child process that has become a plain user (root may
// write any file whatever its mode); its answer comes back as the exit code.
bool AnswerAsPlainUser(const std::function<bool()>& call) {
  // The child works on a copy of this process's memory. What the call changes there, such as the
  // store's last error, is not seen by the parent, so a caller must check it inside the call.
  const pid_t child = fork();
  if (child == 0) {
    // Groups go first and the user last, because after setuid the process may no longer change its
    // groups. Exit code 2 is kept for a failed switch, apart from the answers 0 and 1.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(4242) != 0 || setuid(4242) != 0)) _exit(2);
    // _exit skips destructors and exit handlers, so the child does not tear down the fixture that
    // the parent still uses.
    _exit(call() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become a plain user";
  // A child ended by a signal counts as the answer false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LexiconStore, ReadOnlyFileIsReadAndNotWritten) {
  ASSERT_TRUE(store.SaveRules(kRules));
  const std::string before = ReadFile(articles.path());
  // The plain user needs to enter the folder to reach the file, but gets no right to create files
  // in it.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(articles.path().c_str(), 0444), 0);
  EXPECT_TRUE(AnswerAsPlainUser([&] {
    std::vector<LexiconRule> rules;
    return store.LoadRules(rules) && rules == kRules;
  }));
  EXPECT_FALSE(AnswerAsPlainUser([&] { return store.SaveRules({{"cat", "dog"}}); }));
  // The call above also answers false if the child crashes. This one must end normally with true,
  // which proves a refusal with the expected reason.
  EXPECT_TRUE(AnswerAsPlainUser([&] {
    return !store.SaveRules({{"cat", "dog"}}) && store.lastError().find("readonly") != std::string::npos;
  }));
  EXPECT_EQ(ReadFile(articles.path()), before);
}

}  // namespace
}  // namespace tovrin
