// The whole lookup: dictionaries found in their folders (good and damaged
// side by side), WordNet from the installed package, and the card it gives.
#include "dictionary/word_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dictionary/dictionary_folders.h"
#include "stardict_writer.h"
#include "temp_dir.h"

namespace tovrin::dictionary {
namespace {

namespace fs = std::filesystem;

// Builds a spec with the same four headwords for every caller; the calls differ in the file name
// and the book name. "good" and "well" are both present because they are the two base forms of
// "better". The words stand unsorted here: keepOrder is left at false, under which the writer
// sorts the entries as StarDict expects.
test::StarDictSpec EnglishChinese(const std::string& fileName, const std::string& bookName) {
  test::StarDictSpec spec;
  spec.fileName = fileName;
  spec.bookName = bookName;
  spec.entries = {{"apple", "n. 苹果"}, {"run", "v. 跑"}, {"good", "adj. 好的"}, {"well", "adv. 很好地"}};
  return spec;
}

// Sets the dictionary folders and leaves the other options at their defaults, so lookups made with
// it use the installed WordNet.
LookupOptions Options(const std::vector<std::string>& folders) {
  LookupOptions options;
  options.dictionaryFolders = folders;
  return options;
}

// Flattens the entries to "dictionary:headword" strings in card order, so that one vector
// comparison checks which dictionaries answered, by which headword, how many times and in what
// order.
std::vector<std::string> Dictionaries(const WordCard& card) {
  std::vector<std::string> names;
  for (const DictionaryEntry& e : card.entries) names.push_back(e.dictionary + ":" + e.headword);
  return names;
}

TEST(WordLookup, CardOfAnInflectedWordBesideADamagedDictionary) {
  test::TempDir dir;
  fs::create_directories(dir.File("dict/good"));
  fs::create_directories(dir.File("dict/broken"));
  fs::create_directories(dir.File("dict/more"));
  test::WriteStarDict(dir.File("dict/good"), EnglishChinese("ec", "英汉"));
  test::WriteStarDict(dir.File("dict/more"), EnglishChinese("more", "另一本"));
  test::StarDictSpec broken = EnglishChinese("broken", "坏词典");
  // The spec is otherwise the same as for the two good dictionaries. The .ifo now claims an index
  // of 1 byte while the four entries need far more, and the note below must carry that mismatch.
  broken.indexFileSize = 1;
  test::WriteStarDict(dir.File("dict/broken"), broken);
  // Just the parent folder is passed; the three dictionaries lie one level further down and have
  // to be found from there.
  CWordLookup lookup(Options({dir.File("dict")}));

  // The comma has to go before the search, but the card keeps the inflected form: word is "apples"
  // and "apple" appears as its base form.
  const WordCard card = lookup.Lookup("apples,");
  EXPECT_EQ(card.word, "apples");
  EXPECT_EQ(card.baseForms, (std::vector<std::string>{"apple"}));
  // Fatal on purpose, because the next lines index senses[0] and would read an empty vector.
  ASSERT_FALSE(card.senses.empty());
  EXPECT_EQ(card.senses[0].pos, PartOfSpeech::Noun);
  EXPECT_EQ(card.senses[0].senses[0].lemma, "apple");
  EXPECT_EQ(Dictionaries(card), (std::vector<std::string>{"英汉:apple", "另一本:apple"}))
      << "found by its base form, in the dictionaries' order";
  // Three .ifo files were found and two dictionaries answer. The count includes the damaged one,
  // which shows up in the notes instead of the entries.
  EXPECT_EQ(lookup.dictionaryCount(), 3u);
  ASSERT_EQ(card.notes.size(), 1u);
  EXPECT_EQ(card.notes[0].dictionary, "坏词典");
  EXPECT_EQ(card.notes[0].fault, DictionaryFault::IndexSizeMismatch);
  EXPECT_FALSE(card.FoundNowhere());
  EXPECT_TRUE(card.ipa.empty()) << "the caller's to fill";

  // The capital must not matter. Two base forms meet two dictionaries here, and the entries are
  // grouped by dictionary first and by base form second: both forms from 英汉, then both from 另一本.
  const WordCard better = lookup.Lookup("Better");
  EXPECT_EQ(better.baseForms, (std::vector<std::string>{"good", "well"}));
  EXPECT_EQ(Dictionaries(better),
            (std::vector<std::string>{"英汉:good", "英汉:well", "另一本:good", "另一本:well"}));
  EXPECT_EQ(lookup.Lookup("ran").baseForms, (std::vector<std::string>{"run"}));
  // No test dictionary holds "study", so the base form has to come from WordNet. "studies" is both
  // a noun and a verb, each leading to "study", yet the form may be listed once.
  EXPECT_EQ(lookup.Lookup("studies").baseForms, (std::vector<std::string>{"study"}));
}

// The folder is empty, so no StarDict file can answer, and the letters form no word WordNet knows.
TEST(WordLookup, WordFoundNowhere) {
  test::TempDir dir;
  CWordLookup lookup(Options({dir.path()}));
  const WordCard card = lookup.Lookup("qzxv");
  EXPECT_TRUE(card.FoundNowhere());
  EXPECT_NE(CardText(card).find(kFoundNowhere), std::string::npos);
  // Once punctuation and blanks are removed no word is left, and that must end as an ordinary
  // empty card.
  EXPECT_TRUE(lookup.Lookup("  ,. ").FoundNowhere());
}

TEST(WordLookup, DictionariesAreOpenedAtTheFirstLookup) {
  test::TempDir dir;
  CWordLookup lookup(Options({dir.path()}));
  EXPECT_EQ(lookup.dictionaryCount(), 0u);
  // The files appear when the object already exists. If the constructor scanned the folders, the
  // lookup below would miss them and the count would stay at 0.
  test::WriteStarDict(dir.path(), EnglishChinese("late", "后来的词典"));  // after construction
  EXPECT_EQ(Dictionaries(lookup.Lookup("run")), (std::vector<std::string>{"后来的词典:run"}));
  EXPECT_EQ(lookup.dictionaryCount(), 1u);
}

TEST(WordLookup, WithoutWordNetTheDictionariesStillAnswer) {
  test::TempDir dir;
  test::WriteStarDict(dir.path(), EnglishChinese("ec", "英汉"));
  LookupOptions options = Options({dir.path()});
  // Points WordNet at a folder that does not exist, so the outcome is the same whether or not the
  // package is installed.
  options.wordNetFolder = dir.File("no-wordnet");
  CWordLookup lookup(options);
  // Uses the headword itself: without WordNet there is no morphology to lead from "apples" to
  // "apple".
  const WordCard card = lookup.Lookup("apple");
  EXPECT_TRUE(card.senses.empty());
  EXPECT_EQ(Dictionaries(card), (std::vector<std::string>{"英汉:apple"}));
  // WordNet's absence is reported through the same notes as a skipped dictionary.
  ASSERT_EQ(card.notes.size(), 1u);
  EXPECT_EQ(NoteText(card.notes[0]), "词典“WordNet”已跳过：未安装");
}

// The card is filled by hand, which keeps the layout check independent of dictionaries and
// WordNet.
TEST(WordLookup, CardAsPlainText) {
  WordCard card;
  card.word = "apples";
  card.baseForms = {"apple"};
  card.ipa = "ˈæpəlz";
  card.senses = {{PartOfSpeech::Noun, {{"apple", {}, "fruit with red or yellow or green skin"}}}};
  // The first two entries share a dictionary, so the expected text has one 【英汉】 heading above
  // both. The line break inside the first entry's data must give a second line with the same
  // indent.
  card.entries = {{"英汉", "apple", "n. 苹果\n苹果树"}, {"英汉", "apples", "苹果（复数）"}, {"牛津", "apple", "苹果"}};
  card.notes = {{"坏词典", DictionaryFault::TruncatedIndex}};
  EXPECT_EQ(CardText(card),
            "apples\n"
            "原形：apple\n"
            "音标：/ˈæpəlz/\n"
            "n.\n"
            "  1. apple: fruit with red or yellow or green skin\n"
            "【英汉】\n"
            "  apple\n"
            "  n. 苹果\n"
            "  苹果树\n"
            "  apples\n"
            "  苹果（复数）\n"
            "【牛津】\n"
            "  apple\n"
            "  苹果\n"
            "词典“坏词典”已跳过：索引文件不完整\n");
}

// Trimming works on the ends: the inner hyphen of "well-known" and the inner full stops of
// "U.S.A." stay, while its last one goes. The curly apostrophe in “don’t” becomes a plain one,
// full-width punctuation is trimmed like ASCII, and text with no word in it gives an empty string.
TEST(LookupForm, TheWordWithoutWhatSurroundsIt) {
  struct Case {
    const char* text;
    const char* word;
  };
  const Case cases[] = {{"apples,", "apples"},      {"  Hello!  ", "Hello"},  {"“don’t”", "don't"},
                        {"(well-known)", "well-known"}, {"café.", "café"},     {"，苹果。", "苹果"},
                        {"--", ""},                  {"", ""},                {"U.S.A.", "U.S.A"}};
  for (const Case& c : cases) EXPECT_EQ(LookupForm(c.text), c.word) << c.text;
}

// The .ifo files are empty, so the search goes by name and does not judge content; two.idx must
// not be listed. Within a folder its own files come before those of its subfolders, hence
// a/two.ifo ahead of a/deep/er/one.ifo.
TEST(DictionaryFolders, FindsEveryInfoFileBelowEachFolderOnce) {
  test::TempDir dir;
  fs::create_directories(dir.File("a/deep/er"));
  fs::create_directories(dir.File("b"));
  test::WriteFile(dir.File("a/deep/er/one.ifo"), "");
  test::WriteFile(dir.File("a/two.ifo"), "");
  test::WriteFile(dir.File("a/two.idx"), "");
  test::WriteFile(dir.File("b/three.ifo"), "");
  fs::create_directory_symlink(dir.File("a"), dir.File("b/link-to-a"));  // the same files again
  fs::create_directory_symlink(dir.File("b"), dir.File("b/loop"));       // a loop
  // Folder b reaches a's files again through a link and itself through another, yet each file may
  // appear once, under the path by which it was first met. The missing folder adds nothing and
  // raises no error.
  const std::vector<std::string> found = FindDictionaries({dir.File("a"), dir.File("b"), dir.File("missing")});
  EXPECT_EQ(found, (std::vector<std::string>{dir.File("a/two.ifo"), dir.File("a/deep/er/one.ifo"),
                                             dir.File("b/three.ifo")}));
}

TEST(DictionaryFolders, UsersSystemsAndTheProgramsFolders) {
  test::TempDir dir;
  // Copied into a string before setenv, since the pointer getenv returns may no longer hold the
  // old value afterwards.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.File("home").c_str(), 1);
  setenv("TOVRIN_HOME", dir.File("program").c_str(), 1);
  // The order is part of the result: the user's folder, the system's, then the program's. The
  // check is non-fatal, so the lines that put the environment back for later tests in this process
  // still run when it fails.
  EXPECT_EQ(DefaultDictionaryFolders(), (std::vector<std::string>{dir.File("home/.stardict/dic"),
                                                                   "/usr/share/stardict/dic",
                                                                   dir.File("program/dict")}));
  setenv("HOME", home.c_str(), 1);
  unsetenv("TOVRIN_HOME");
}

}  // namespace
}  // namespace tovrin::dictionary
