// tovrin-say -f on the files learners have: every format through the
// document readers, --chapter of a book, files it cannot read; and
// --lookup's word card. Needs the test packages of scripts/install-deps.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <set>

#include "say_process.h"
#include "source_formats.h"
#include "stardict_writer.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

// The tests that compare word events name this voice, so their results do not hang on which voice
// is the default.
constexpr const char* kEspeak = "eSpeak NG English (America)";

class TovrinSayDocumentsTest : public test::SayProcessTest {
 protected:
  // The words of the events of a render of the file, in order.
  std::vector<std::string> SpokenWords(const std::vector<std::string>& args) {
    // The audio goes to a file, which leaves standard output to the events. Each call writes the
    // same spoken.wav again, so only the events outlive the next call.
    std::vector<std::string> all = {"-v", kEspeak, "--events", "-o", work.File("spoken.wav")};
    all.insert(all.end(), args.begin(), args.end());
    ProcessResult r = Say(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> words;
    for (const std::string& word : test::EventWords(r.out)) {
      // One event can hold punctuation or more than one word. Splitting it with the function that
      // splits the source brings both sides to the same form, also in lower case: the heading
      // "Evening" comes back as "evening".
      const std::vector<std::string> parts = test::SourceWords(word);
      words.insert(words.end(), parts.begin(), parts.end());
    }
    return words;
  }

  // Built from two folders of the base class, which exist by then because base members are
  // constructed before those of a derived class.
  test::SourceFormats formats{work.path(), scratch.path()};
};

// The files of the check on a Debian machine: what is spoken covers the
// source's words in order and holds none that is not in it.
TEST_F(TovrinSayDocumentsTest, EveryFormatIsSpokenWordForWord) {
  const std::string source = "/usr/share/common-licenses/Apache-2.0";
  const std::vector<std::string> sourceWords = test::SourceWords(test::ReadFile(source));
  const std::set<std::string> known(sourceWords.begin(), sourceWords.end());
  // In a file that pandoc made, the words may be written as pandoc writes them, so its own reading
  // of the source is allowed there too. Merging in the plain source's words means that this set
  // can only widen what is allowed.
  std::set<std::string> knownToPandoc = formats.PandocWords(source);
  knownToPandoc.insert(known.begin(), known.end());
  for (const char* format : {"utf-16", "gbk", "docx", "epub", "html", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string file = formats.Make(source, format);
    ASSERT_FALSE(file.empty());
    const std::vector<std::string> spoken = SpokenWords({"-f", file});
    // Counts the source words found in the same order among the spoken ones. Of 1000 words, 980 in
    // order give 0.98 and pass, 979 fail. An empty source would give 0 / 0, which is not a number
    // and fails the comparison too.
    const double share = double(test::WordsInOrder(sourceWords, spoken)) / double(sourceWords.size());
    EXPECT_GE(share, 0.98) << share * 100 << " % of the words spoken in order";
    const std::set<std::string>& allowed = test::SourceFormats::ByPandoc(format) ? knownToPandoc : known;
    // Words left out have a margin of 2 percent; words added have none. They are collected first,
    // so that one failure shows the whole list.
    std::string foreign;
    for (const std::string& w : spoken)
      if (!allowed.contains(w)) foreign += w + " ";
    EXPECT_EQ(foreign, "");
  }
}

TEST_F(TovrinSayDocumentsTest, AChapterOfABookOrTheWholeBook) {
  test::WriteFile(work.File("book.md"), "# Morning\n\nThe sun rose early.\n\n# Evening\n\nThe moon came up late.\n");
  // The two top-level headings become the book's chapters, and the metadata gives it the title
  // that the last check of this test expects.
  ProcessResult made = test::RunProcess("/usr/bin/pandoc", {"--quiet", "--metadata", "title=Days", work.File("book.md"),
                                                            "-o", work.File("book.epub")}, {}, "", scratch.path());
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string book = work.File("book.epub");
  // Chapters are counted from 1, and a chapter's heading is spoken before its text.
  EXPECT_EQ(SpokenWords({"-f", book, "--chapter", "2"}),
            (std::vector<std::string>{"evening", "the", "moon", "came", "up", "late"}));
  const std::vector<std::string> whole = SpokenWords({"-f", book});
  // Eleven is the number of words listed, so each of them has to be found in its place. Counting
  // in order, instead of asking for equality, leaves room for other words of the book, such as its
  // title.
  EXPECT_EQ(test::WordsInOrder(whole, {"morning", "the", "sun", "rose", "early", "evening", "the", "moon", "came", "up",
                                       "late"}),
            11u) << "every chapter, in order";
  ProcessResult beyond = Say({"-f", book, "--chapter", "3", "-o", work.File("x.wav")});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_EQ(beyond.err, "tovrin-say: --chapter 3: " + book + " has 2 chapters\nTry 'tovrin-say --help'.\n");
  ASSERT_EQ(Say({"-f", book, "--chapter", "1", "-o", work.File("one.mp3")}).exitCode, 0);
  // The title of a single chapter joins the book's title and the chapter's heading.
  EXPECT_EQ(test::FfprobeTags(work.File("one.mp3"), scratch.path())["title"], "Days – Morning");
}

std::string RandomBytes(size_t size) {
  // A fixed seed, so the same bytes are refused in each run.
  std::mt19937 random(6);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST_F(TovrinSayDocumentsTest, AFileItCannotReadExitsSixWithItsReason) {
  test::WriteFile(work.File("random.bin"), RandomBytes(1 << 20));
  const std::string docx = formats.Make("/usr/share/common-licenses/BSD", "docx");
  const std::string zip = test::ReadFile(docx);
  // A zip archive keeps its directory at the end. The first half still begins like a DOCX file,
  // but that directory is gone.
  test::WriteFile(work.File("cut.docx"), zip.substr(0, zip.size() / 2));
  test::WriteFile(work.File("big.txt"), "x");
  // Grows the one-byte file to 51 × 1,048,576 = 53,477,376 bytes without writing them from here;
  // the added part reads as zeros. That is above 50 MB whether a megabyte is counted as 1,000,000
  // or 1,048,576 bytes.
  fs::resize_file(work.File("big.txt"), 51u << 20);
  fs::create_directory(work.File("folder.txt"));
  struct Case { const char* file; const char* reason; };
  const Case cases[] = {
      {"random.bin", "not a document format this program reads"},
      {"cut.docx", "the file is damaged"},
      {"big.txt", "the file is larger than 50 MB"},
      {"folder.txt", "cannot read the file (a folder, not a file)"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Say({"-f", work.File(c.file), "-o", work.File("never.wav")});
    EXPECT_EQ(r.exitCode, 6) << c.file << ": " << r.err;
    EXPECT_EQ(test::Lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("tovrin-say: cannot open " + work.File(c.file) + ": " + c.reason, 0), 0u) << r.err;
    // All cases share this output name, which works because none of them may create it.
    EXPECT_FALSE(fs::exists(work.File("never.wav")));
  }
}

// HTML goes through Qt's importer, which needs an application: one on the
// offscreen platform, whatever the environment names, and Qt says nothing.
TEST_F(TovrinSayDocumentsTest, AWebPageIsReadWithoutADisplay) {
  // The text of size 0 has to be spoken all the same, while the script's content must not turn up
  // among the words.
  test::WriteFile(work.File("page.html"), "<html><body><p style='font-size:0'>Read me <font size=7>aloud</font>.</p>"
                                          "<script>alert(1)</script></body></html>");
  // With no display to connect to, a Qt application that followed QT_QPA_PLATFORM to xcb could not
  // start, so success shows that the variable is not followed.
  ProcessResult r = Say({"-v", kEspeak, "--events", "-f", work.File("page.html"), "-o", work.File("page.wav")}, "",
                        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}, {"XDG_RUNTIME_DIR", ""}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Compared as the events give them, without SourceWords: "Read" keeps its capital, and the full
  // stop is not part of "aloud".
  EXPECT_EQ(test::EventWords(r.out), (std::vector<std::string>{"Read", "me", "aloud"}));
}

// The check of the word card: a dictionary written into the program folder's
// "dict" folder beside a damaged one.
TEST_F(TovrinSayDocumentsTest, LookupPrintsTheWordCard) {
  test::StarDictSpec good;
  good.fileName = "ec";
  good.bookName = "英汉小词典";
  good.entries = {{"apple", "n. 苹果"}, {"run", "v. 跑"}};
  test::StarDictSpec broken = good;
  broken.fileName = "broken";
  broken.bookName = "坏词典";
  // In StarDict's format an index entry is the word, a NUL and two 4-byte numbers, so "apple" and
  // "run" take 14 + 12 = 26 bytes. A size of 3 cannot fit them, which makes this copy the damaged
  // one.
  broken.indexFileSize = 3;
  fs::create_directories(home.File("dict/good"));
  fs::create_directories(home.File("dict/broken"));
  test::WriteStarDict(home.File("dict/good"), good);
  test::WriteStarDict(home.File("dict/broken"), broken);
  // HOME names the test's work folder, which keeps the home folder of whoever runs the tests out
  // of the result.
  ProcessResult r = Say({"--lookup", "apples"}, "", {{"HOME", work.path()}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = test::Lines(r.out);
  // An ASSERT, because the lines below are read by index.
  ASSERT_GE(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "apples");
  // The plural is traced back to its base form, which the dictionaries are then asked for. The
  // pronunciation stays that of the word as it was typed, with the plural's ending.
  EXPECT_EQ(lines[1], "原形：apple");
  EXPECT_EQ(lines[2], "音标：/ˈæpəlz/");
  EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\n  1\. apple: fruit with red or yellow or green skin)"))) << r.out;
  EXPECT_NE(r.out.find("【英汉小词典】\n  apple\n  n. 苹果\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("词典“坏词典”已跳过："), std::string::npos) << r.out;
  // Commas alone leave no word to look up, which ends with the status of a usage error.
  ProcessResult nothing = Say({"--lookup", ",,"});
  EXPECT_EQ(nothing.exitCode, 2);
}

}  // namespace
}  // namespace tovrin
