// The vocabulary notebook on a real database file: beside the articles,
// one entry per word with all its sentences, newest first; a corrupt and a
// read-only file lose nothing.
#include "library/vocabulary_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "as_user.h"
#include "library/article_store.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::SqliteFile;
using test::TempDir;

// Puts the arguments a test usually varies first and gives the others defaults. The order differs
// from the struct's, where the base form comes before the sentence and the date comes last.
VocabularyAddition Addition(std::string word, std::string sentence, int64_t added, std::string base = "",
                            std::string title = "Lesson", int position = 0) {
  return {std::move(word), std::move(base), std::move(sentence), std::move(title), position, added};
}

// Reduces entries to their words, so that one comparison checks the count and the order together.
std::vector<std::string> Words(const std::vector<VocabularyEntry>& entries) {
  std::vector<std::string> words;
  for (const VocabularyEntry& e : entries) words.push_back(e.word);
  return words;
}

std::vector<std::string> Sentences(const VocabularyEntry& entry) {
  std::vector<std::string> sentences;
  for (const VocabularySentence& s : entry.sentences) sentences.push_back(s.sentence);
  return sentences;
}

// The notebook shares its file with a saved article, which lets tests check that the article
// survives the notebook's writes.
class Vocabulary : public testing::Test {
 protected:
  void SetUp() override {
    articles.SetPath(dir.File("UserStorage.db"));
    ASSERT_TRUE(articles.CreateTable());
    ASSERT_TRUE(articles.SaveArticle("I ate two apples. Then I ran.", "Lesson"));
    notebook.SetPath(articles.path());
  }
  // A failed read is reported with the store's reason and the test goes on, so check the size
  // before indexing the result.
  std::vector<VocabularyEntry> Entries() {
    std::vector<VocabularyEntry> entries;
    EXPECT_TRUE(notebook.GetEntries(entries)) << notebook.lastError();
    return entries;
  }

  TempDir dir;
  CArticleStore articles;
  CVocabularyStore notebook;
};

TEST_F(Vocabulary, AFileWithoutANotebookHasNoEntries) {
  EXPECT_TRUE(Entries().empty());
  // Starts as true so that the check below proves HasWord wrote false, not that it left the
  // variable alone.
  bool found = true;
  EXPECT_TRUE(notebook.HasWord("apple", found));
  EXPECT_FALSE(found);
  // With no table there is nothing to delete, and that counts as success.
  EXPECT_TRUE(notebook.DeleteEntry(1));
  // The pattern matches anything whose name starts with Vocabulary, and it is asked after a read,
  // a lookup and a delete.
  EXPECT_EQ(SqliteFile(articles.path()).Column("select count(*) from sqlite_master where name like 'Vocabulary%'"),
            std::vector<std::string>{"0"})
      << "reading creates nothing";
}

TEST_F(Vocabulary, KeepsWordBaseFormSentenceArticleAndDate) {
  ASSERT_TRUE(notebook.AddWord(Addition("apples", "I ate two apples.", 1700000000, "apple", "Lesson", 0)))
      << notebook.lastError();
  const std::vector<VocabularyEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].word, "apples");
  EXPECT_EQ(entries[0].baseForm, "apple");
  ASSERT_EQ(entries[0].sentences.size(), 1u);
  const VocabularySentence& s = entries[0].sentences[0];
  EXPECT_EQ(s.sentence, "I ate two apples.");
  EXPECT_EQ(s.title, "Lesson");
  EXPECT_EQ(s.position, 0);
  EXPECT_EQ(s.added, 1700000000);
  std::vector<std::string> titles;
  ASSERT_TRUE(articles.GetTitles(titles));
  EXPECT_EQ(titles, std::vector<std::string>{"Lesson"}) << "the articles are as they were";
}

// "Apple" and "apple" are one entry, because case is ignored when words are matched. The first
// spelling stays, while the base form, left empty by the first addition, is filled in by the later
// one.
TEST_F(Vocabulary, TheSameWordTwiceKeepsBothSentencesUnderOneEntry) {
  ASSERT_TRUE(notebook.AddWord(Addition("Apple", "Apple pie.", 100, "", "Lesson", 40)));
  ASSERT_TRUE(notebook.AddWord(Addition("run", "I ran.", 200, "run")));
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "An apple a day.", 300, "apple", "Other", 7)));
  const std::vector<VocabularyEntry> entries = Entries();
  // The entry is placed by its newest sentence: 300 puts it before "run" at 200, although its
  // first sentence is from 100.
  EXPECT_EQ(Words(entries), (std::vector<std::string>{"Apple", "run"})) << "newest first, first spelling kept";
  EXPECT_EQ(Sentences(entries[0]), (std::vector<std::string>{"An apple a day.", "Apple pie."}));
  EXPECT_EQ(entries[0].baseForm, "apple");
  // An entry's date is that of its newest sentence, 300 and not 100.
  EXPECT_EQ(entries[0].added(), 300);
  EXPECT_EQ(entries[0].sentences[1].position, 40);
  bool found = false;
  // Blanks around the word and its case are ignored in a lookup too.
  EXPECT_TRUE(notebook.HasWord(" APPLE ", found));
  EXPECT_TRUE(found);
}

TEST_F(Vocabulary, TheSameSentenceAgainIsKeptOnceAndMovesUp) {
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "An apple.", 100)));
  ASSERT_TRUE(notebook.AddWord(Addition("pear", "A pear.", 200)));
  // The same word with the same sentence renews the date from 100 to 300 and adds no second copy,
  // which lifts the entry above "pear" at 200.
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "An apple.", 300)));
  const std::vector<VocabularyEntry> entries = Entries();
  EXPECT_EQ(Words(entries), (std::vector<std::string>{"apple", "pear"}));
  EXPECT_EQ(Sentences(entries[0]), std::vector<std::string>{"An apple."});
  EXPECT_EQ(entries[0].added(), 300);
}

TEST_F(Vocabulary, NewestFirstEvenWithinOneSecond) {
  // The four additions share the time 5, so the date alone cannot order them. Adding "two" again
  // repeats its sentence as well and must still bring it to the top, ahead of "three".
  for (const char* word : {"one", "two", "three", "two"}) ASSERT_TRUE(notebook.AddWord(Addition(word, word, 5)));
  EXPECT_EQ(Words(Entries()), (std::vector<std::string>{"two", "three", "one"}));
}

// "pear" is newest and comes first, so entries[1] is "apple", with "Second." before "First.".
TEST_F(Vocabulary, DeletesEntriesAndSentences) {
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "First.", 1)));
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "Second.", 2)));
  ASSERT_TRUE(notebook.AddWord(Addition("pear", "Pear.", 3)));
  std::vector<VocabularyEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_TRUE(notebook.DeleteSentence(entries[1].sentences[0].id));  // apple's "Second."
  // Read again because the earlier list still holds the deleted sentence.
  entries = Entries();
  EXPECT_EQ(Sentences(entries[1]), std::vector<std::string>{"First."});
  ASSERT_TRUE(notebook.DeleteSentence(entries[1].sentences[0].id));
  EXPECT_EQ(Words(Entries()), std::vector<std::string>{"pear"}) << "its last sentence took the entry with it";
  // This list was read before the last sentence of "apple" was deleted. Its first entry is "pear",
  // whose id is still good.
  ASSERT_TRUE(notebook.DeleteEntry(entries[0].id));
  EXPECT_TRUE(Entries().empty());
  // Ids that match nothing are no error.
  EXPECT_TRUE(notebook.DeleteEntry(999));
  EXPECT_TRUE(notebook.DeleteSentence(999));
  // Looks at the sentence table directly: deleting an entry must take its sentences along, and
  // GetEntries would not show rows left without an entry.
  EXPECT_EQ(SqliteFile(articles.path()).Column("select count(*) from VocabularySentence"),
            std::vector<std::string>{"0"});
}

// The same hostile text is used as word, base form, sentence and title, so a single value pasted
// into the SQL would break the statement or drop the Article table.
TEST_F(Vocabulary, TextIsBoundNeverPartOfTheStatement) {
  const std::string nasty = "x'); drop table Article; --";
  ASSERT_TRUE(notebook.AddWord(Addition(nasty, nasty + " \"中文\" 100%", 1, nasty, nasty, 3)));
  const std::vector<VocabularyEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].word, nasty);
  EXPECT_EQ(entries[0].sentences[0].sentence, nasty + " \"中文\" 100%");
  EXPECT_EQ(entries[0].sentences[0].title, nasty);
  std::string text;
  EXPECT_TRUE(articles.LoadArticle("Lesson", text));
  EXPECT_EQ(text, "I ate two apples. Then I ran.");
}

// A word of blanks only counts as empty, in line with the trimming that HasWord shows. The refusal
// gives a reason and stores nothing.
TEST_F(Vocabulary, AnEmptyWordIsRefused) {
  EXPECT_FALSE(notebook.AddWord(Addition("  ", "Blank.", 1)));
  EXPECT_FALSE(notebook.lastError().empty());
  EXPECT_TRUE(Entries().empty());
}

TEST(VocabularyFiles, NoFileIsCreated) {
  TempDir dir;
  CVocabularyStore notebook;
  notebook.SetPath(dir.File("UserStorage.db"));
  EXPECT_FALSE(notebook.AddWord(Addition("apple", "An apple.", 1)));
  std::vector<VocabularyEntry> entries;
  EXPECT_FALSE(notebook.GetEntries(entries));
  EXPECT_FALSE(notebook.lastError().empty());
  // Opening with SQLite's defaults would have left an empty file here, so the path is checked
  // after both a write and a read.
  EXPECT_FALSE(std::filesystem::exists(dir.File("UserStorage.db")));
}

TEST(VocabularyFiles, ACorruptFileIsLeftAsItWas) {
  TempDir dir;
  const std::string path = dir.File("UserStorage.db");
  // The file is longer than 4096 bytes but does not begin with SQLite's header, so it is rejected
  // as no database and not taken for an empty one.
  const std::string garbage = std::string(4096, '\x5a') + "not a database";
  test::WriteFile(path, garbage);
  CVocabularyStore notebook;
  notebook.SetPath(path);
  std::vector<VocabularyEntry> entries;
  EXPECT_FALSE(notebook.GetEntries(entries));
  EXPECT_NE(notebook.lastError().find("not a database"), std::string::npos) << notebook.lastError();
  EXPECT_FALSE(notebook.AddWord(Addition("apple", "An apple.", 1)));
  bool found = false;
  // Unlike a file that merely has no notebook, where a lookup or a delete succeeds, a corrupt file
  // makes both fail.
  EXPECT_FALSE(notebook.HasWord("apple", found));
  EXPECT_FALSE(notebook.DeleteEntry(1));
  EXPECT_EQ(test::ReadFile(path), garbage);
}

TEST(VocabularyFiles, AReadOnlyFileIsListedButNotChanged) {
  // Only root can switch to another user, and root itself may write whatever the file mode says,
  // so the test needs both sides.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to try the file as another user";
  TempDir dir;
  const std::string path = dir.File("UserStorage.db");
  CArticleStore articles;
  articles.SetPath(path);
  ASSERT_TRUE(articles.CreateTable());
  CVocabularyStore notebook;
  notebook.SetPath(path);
  // The entry is written while the file can still be changed by this user, so the other user has
  // something to read and to try to delete.
  ASSERT_TRUE(notebook.AddWord(Addition("apple", "An apple.", 1)));
  // Others may read the file and enter its folder, but may write neither.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string before = test::ReadFile(path);
  constexpr uid_t kOtherUser = 4242;
  EXPECT_TRUE(test::AnswerAs(kOtherUser, [&] {
    std::vector<VocabularyEntry> entries;
    return notebook.GetEntries(entries) && entries.size() == 1 && entries[0].word == "apple";
  }));
  // The reason is checked inside the call, next to the failure it belongs to.
  EXPECT_TRUE(test::AnswerAs(kOtherUser, [&] {
    return !notebook.AddWord(Addition("pear", "A pear.", 2)) &&
           notebook.lastError().find("readonly") != std::string::npos;
  }));
  EXPECT_TRUE(test::AnswerAs(kOtherUser, [&] {
    std::vector<VocabularyEntry> entries;
    // The id is a real one, because deleting an unknown id succeeds. The refusal therefore comes
    // from the write.
    return notebook.GetEntries(entries) && !notebook.DeleteEntry(entries.at(0).id);
  }));
  // Byte for byte the same, so neither refused change left part of itself in the file.
  EXPECT_EQ(test::ReadFile(path), before);
}

}  // namespace
}  // namespace tovrin
