// WordNet from the installed wordnet-base package: base forms by its
// morphology, senses by binary search and seeks, and files that are not
// what they should be.
#include "dictionary/wordnet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "temp_dir.h"

namespace tovrin::dictionary {
namespace {

// googletest builds a new fixture for each test, so each one opens WordNet itself. The fatal check
// in SetUp keeps a test's body from running when the files are missing.
class WordNetTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(wordNet.Open()) << "wordnet-base is not installed"; }
  CWordNet wordNet;
};

// An empty forms list means that no base form is expected. The comparison is of whole vectors, so
// the order of the forms counts too.
struct BaseCase {
  const char* word;
  PartOfSpeech pos;
  std::vector<std::string> forms;
};

// Irregular forms such as "geese" need the exception lists, while regular ones lose an ending:
// "studies" swaps "ies" for "y" and gives "study". In "boxesful" the plural sits before "ful", so
// "boxes" is reduced and "ful" put back. A word that is already a base form, like "apple" or
// "glass", gives an empty list rather than itself. The part of speech decides as well: "better"
// gives "good" and "well" as an adjective but "well" alone as an adverb.
TEST_F(WordNetTest, BaseFormsByExceptionsThenRules) {
  const BaseCase cases[] = {
      {"ran", PartOfSpeech::Verb, {"run"}},          {"studies", PartOfSpeech::Verb, {"study"}},
      {"studies", PartOfSpeech::Noun, {"study"}},    {"apples", PartOfSpeech::Noun, {"apple"}},
      {"better", PartOfSpeech::Adjective, {"good", "well"}}, {"better", PartOfSpeech::Adverb, {"well"}},
      {"children", PartOfSpeech::Noun, {"child"}},   {"geese", PartOfSpeech::Noun, {"goose"}},
      {"went", PartOfSpeech::Verb, {"go"}},          {"was", PartOfSpeech::Verb, {"be"}},
      {"boxes", PartOfSpeech::Noun, {"box"}},        {"churches", PartOfSpeech::Noun, {"church"}},
      {"firemen", PartOfSpeech::Noun, {"fireman"}},  {"hoped", PartOfSpeech::Verb, {"hope"}},
      {"walked", PartOfSpeech::Verb, {"walk"}},      {"making", PartOfSpeech::Verb, {"make"}},
      {"running", PartOfSpeech::Verb, {"run"}},      {"larger", PartOfSpeech::Adjective, {"large"}},
      {"fastest", PartOfSpeech::Adjective, {"fast"}}, {"Apples", PartOfSpeech::Noun, {"apple"}},
      {"boxesful", PartOfSpeech::Noun, {"boxful"}},
      {"glass", PartOfSpeech::Noun, {}},             {"apple", PartOfSpeech::Noun, {}},
      {"quickly", PartOfSpeech::Adverb, {}},         {"xyzzyqq", PartOfSpeech::Verb, {}},
      {"", PartOfSpeech::Noun, {}},                  {"is", PartOfSpeech::Noun, {}},
  };
  for (const BaseCase& c : cases)
    EXPECT_EQ(wordNet.BaseForms(c.word, c.pos), c.forms) << c.word << " as " << PartOfSpeechLabel(c.pos);
}

// The last argument is an upper limit: "apple" has two noun senses, so asking for 5 gives 2, while
// "run" has more than 3 as a verb and is cut to 3.
TEST_F(WordNetTest, FirstSensesMostFrequentFirst) {
  const std::vector<WordSense> apple = wordNet.Senses("apple", PartOfSpeech::Noun, 5);
  ASSERT_EQ(apple.size(), 2u);
  EXPECT_EQ(apple[0].lemma, "apple");
  EXPECT_EQ(apple[0].gloss, "fruit with red or yellow or green skin and sweet to tart crisp whitish flesh");
  const std::vector<WordSense> run = wordNet.Senses("run", PartOfSpeech::Verb, 3);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_TRUE(run[0].gloss.starts_with("move fast by using one's feet")) << run[0].gloss;
  // The word looked up is not its own synonym, so a synset that holds nothing but "run" has an
  // empty list.
  EXPECT_TRUE(run[0].synonyms.empty());
  EXPECT_EQ(run[1].lemma, "run");
  const std::vector<std::string> fleeing = {"scat", "scarper", "turn tail", "lam", "run away"};
  // Must stay fatal and ahead of std::equal, which reads as many synonyms as fleeing has and would
  // run past the end of a shorter list.
  ASSERT_GE(run[1].synonyms.size(), fleeing.size());
  EXPECT_TRUE(std::equal(fleeing.begin(), fleeing.end(), run[1].synonyms.begin())) << "underscores become spaces";
  // The index stores this lemma in lower case with an underscore, so the query has to be converted
  // for the search, and the result must come back in its usual spelling.
  const std::vector<WordSense> newYork = wordNet.Senses("New York", PartOfSpeech::Noun, 1);
  ASSERT_EQ(newYork.size(), 1u);
  EXPECT_EQ(newYork[0].lemma, "New York");
  // "quickly" exists as an adverb, which shows that a search stays within the part of speech asked
  // for.
  EXPECT_TRUE(wordNet.Senses("quickly", PartOfSpeech::Noun, 3).empty());
  EXPECT_FALSE(wordNet.Senses("quickly", PartOfSpeech::Adverb, 3).empty());
  EXPECT_TRUE(wordNet.Senses("", PartOfSpeech::Noun, 3).empty());
}

TEST_F(WordNetTest, AdjectiveMarkersAreNotShown) {
  // "elect" is stored as "elect(ip)" in one of its synsets.
  for (const WordSense& sense : wordNet.Senses("elect", PartOfSpeech::Adjective, 5)) {
    EXPECT_EQ(sense.lemma.find('('), std::string::npos) << sense.lemma;
    // Synonyms are checked besides the lemma, since the marked word can be either one, depending
    // on which member of the synset was looked up.
    for (const std::string& s : sense.synonyms) EXPECT_EQ(s.find('('), std::string::npos) << s;
  }
}

// Looks up a sample of the lemmas in each index file, spread from its start to its end, so that
// the binary search is tried at many positions. files and kPartsOfSpeech are walked with the same
// subscript and must keep the same order.
TEST_F(WordNetTest, EveryLemmaOfAnIndexIsFound) {
  const char* files[] = {"index.noun", "index.verb", "index.adj", "index.adv"};
  for (size_t p = 0; p < 4; ++p) {
    std::ifstream in(std::string(CWordNet::kDebianFolder) + "/" + files[p]);
    std::string line;
    int checked = 0, lineNumber = 0;
    while (std::getline(in, line)) {
      // Header lines begin with a space and are skipped before the counter is raised, so it counts
      // lemma lines only: the 97th, the 194th and so on are tested.
      if (line.empty() || line[0] == ' ' || ++lineNumber % 97 != 0) continue;
      const std::string lemma = line.substr(0, line.find(' '));
      EXPECT_TRUE(wordNet.IsLemma(lemma, kPartsOfSpeech[p])) << lemma << " in " << files[p];
      ++checked;
    }
    // Without this a file that could not be opened would pass, as the loop would not run at all.
    // More than 40 checks need at least 41 × 97 = 3977 lemmas.
    EXPECT_GT(checked, 40) << files[p];
  }
}

// ---- Files that are not what they should be -----------------------------------

void Write(const std::string& path, const std::string& text) { test::WriteFile(path, text); }

// After a failed Open the object must still accept calls and answer them with empty results.
TEST(WordNetFiles, MissingFolderOpensNothing) {
  CWordNet wordNet;
  EXPECT_FALSE(wordNet.Open("/nonexistent/wordnet"));
  EXPECT_TRUE(wordNet.Senses("apple", PartOfSpeech::Noun, 3).empty());
  EXPECT_TRUE(wordNet.BaseForms("apples", PartOfSpeech::Noun).empty());
}

TEST(WordNetFiles, DamagedLinesAreSkippedAndUnsortedFilesEndTheSearch) {
  test::TempDir dir;
  // This line is 41 bytes long with its line break, so the next one starts at byte 41. The blanks
  // after the gloss must not reach the result.
  const std::string good = "00000000 05 n 01 apple 0 000 | a fruit  \n";
  // Begins at byte 41 but names itself 00000099. A line whose own offset differs from the one used
  // to reach it must be rejected.
  const std::string pointsElsewhere = "00000099 05 n 01 pear 0 000 | elsewhere\n";
  Write(dir.File("data.noun"), good + pointsElsewhere);
  // "apple" lists three offsets: 0 leads to the good line, 41 to the line that names another
  // offset, and 99999999 beyond the file. One sense is left.
  Write(dir.File("index.noun"),
        "  header line\n"
        "apple n 3 0 3 0 00000000 00000041 99999999\n"  // the second offset is no line start, the third past the end
        "box n 1 0 1 0 notanumber\n"
        "cat n 9 0 9 0 00000000\n"  // fewer offsets than it says
        "zebra n 1 0 1 0 00000000\n"
        "dog n 1 0 1 0 00000000\n");  // out of order
  // The second line has a word but no base form after it, so "zz" must give nothing.
  Write(dir.File("noun.exc"), "aardwolves aardwolf\nzz\n");
  CWordNet wordNet;
  // Opening succeeds although the folder holds noun files alone; the other parts of speech then
  // simply have no senses.
  ASSERT_TRUE(wordNet.Open(dir.path()));
  const std::vector<WordSense> apple = wordNet.Senses("apple", PartOfSpeech::Noun, 5);
  ASSERT_EQ(apple.size(), 1u);
  EXPECT_EQ(apple[0].gloss, "a fruit");
  EXPECT_TRUE(wordNet.Senses("box", PartOfSpeech::Noun, 5).empty());
  // The single offset "cat" does have points at a good line, yet a line that promises nine and
  // holds one must give no sense.
  EXPECT_TRUE(wordNet.Senses("cat", PartOfSpeech::Noun, 5).empty());
  EXPECT_FALSE(wordNet.IsLemma("dog", PartOfSpeech::Noun)) << "an unsorted file hides lines, it does not hang";
  EXPECT_TRUE(wordNet.BaseForms("zz", PartOfSpeech::Noun).empty());
  EXPECT_TRUE(wordNet.Senses("apple", PartOfSpeech::Verb, 5).empty()) << "no verb files";
}

}  // namespace
}  // namespace tovrin::dictionary
