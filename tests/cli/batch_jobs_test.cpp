// What a batch renders and how its files are named, what each render is
// told, how a render's progress comes back, and the exit status at the end.
#include "cli/batch_jobs.h"
#include "cli/batch_progress.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace tovrin::cli {
namespace {

struct NameCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  std::string text;
  std::string safe;
};

// Slashes of both kinds become dashes, control characters are dropped, and blanks and dots come
// off the front. "untitled" is used only when nothing is left, so "/" stays "-". The last row is
// about bytes: 课 takes three in UTF-8, which makes 119 + 3 = 122, and the whole character goes
// rather than leaving a broken piece of it.
const NameCase kNameCases[] = {
    {"Plain", "Lesson 1", "Lesson 1"},
    {"Slashes", "a/b\\c", "a-b-c"},
    {"ControlCharacters", "tab\there\nnew", "tabherenew"},
    {"NoLeadingDotOrBlank", " ..hidden ", "hidden"},
    {"Chinese", "第一课：问候", "第一课：问候"},
    {"NothingLeft", "/", "-"},
    {"Empty", " . ", "untitled"},
    {"CutAtACharacter", std::string(119, 'a') + "课", std::string(119, 'a')},
};

class SafeFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNameTest, GivesAFileNameOfOneFolderLevel) { EXPECT_EQ(SafeFileName(GetParam().text), GetParam().safe); }

INSTANTIATE_TEST_SUITE_P(Table, SafeFileNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

BatchInput File(const std::string& path) { return {path, path, {}, {}, {}}; }
// Same positions as in File, but the second, a path there, stays empty and the text is given
// directly.
BatchInput Article(const std::string& title) { return {title, {}, "Text.", title, {}}; }

std::vector<std::string> Names(const std::vector<BatchJob>& jobs) {
  std::vector<std::string> names;
  for (const BatchJob& job : jobs) names.push_back(job.name);
  return names;
}

TEST(NameJobsTest, EachOutputGetsANameOfItsOwn) {
  const std::vector<BatchJob> jobs =
      NameJobs({File("a/lesson.txt"), File("b/lesson.pdf"), File("b/Lesson.docx"), Article("lesson (2)"),
                Article("News/today"), File("c/lesson.md")});
  // Names clash without regard to case: "Lesson" finds "lesson" and "lesson (2)" taken and becomes
  // "Lesson (3)", which in turn pushes the last file to "lesson (4)". An article really titled
  // "lesson (2)" meets a name made up earlier and gets a number of its own.
  EXPECT_EQ(Names(jobs), (std::vector<std::string>{"lesson", "lesson (2)", "Lesson (3)", "lesson (2) (2)",
                                                   "News-today", "lesson (4)"}));
  EXPECT_EQ(jobs[1].input.file, "b/lesson.pdf");
}

TEST(InputsOfTest, FoldersGiveTheirDocumentsInOrder) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.File("course/sub"));
  fs::create_directories(dir.File("empty"));
  for (const char* name : {"b.TXT", "a.epub", "c.pdf", "notes.mp3", ".hidden.txt", "sub/deep.txt", "e.docx", "d.md"})
    test::WriteFile(dir.File(std::string("course/") + name), "x");
  fs::create_directories(dir.File("course/folder.txt"));
  const std::vector<BatchInput> inputs = InputsOf({dir.File("course"), dir.File("picture.png"), dir.File("empty")});
  std::vector<std::string> labels;
  // Cuts the temporary folder's path and the slash after it, so that labels compare the same on
  // every run.
  for (const BatchInput& input : inputs) labels.push_back(input.label.substr(dir.path().size() + 1));
  // Sorted within the folder, whatever the order of creation. An extension counts in either case
  // (b.TXT), while the mp3, the hidden file, the subfolder's file and the folder called folder.txt
  // are left out.
  EXPECT_EQ(labels, (std::vector<std::string>{"course/a.epub", "course/b.TXT", "course/c.pdf", "course/d.md",
                                              "course/e.docx", "picture.png", "empty"}));
  EXPECT_TRUE(inputs[5].error.empty()) << "a file named is read whatever its name, and fails there";
  EXPECT_NE(inputs[6].error.find("holds no documents"), std::string::npos) << inputs[6].error;
}

TEST(RenderArgsTest, EachRenderIsToldTheVoiceItsInputAndItsOutputs) {
  SayOptions options;
  options.outputDir = "out";
  options.outputType = speech::AudioFileType::Mp3;
  options.rate = -3;
  options.srt = true;
  options.lrc = true;
  const BatchJob file{File("in/a.txt"), "a"};
  EXPECT_EQ(RenderArgs(options, file, "Flite English (America) slt", "out/.s"),
            (std::vector<std::string>{"--voice", "Flite English (America) slt", "--rate", "-3", "--file", "in/a.txt",
                                      "--output", "out/.s/a.mp3", "--srt", "out/.s/a.srt", "--lrc", "out/.s/a.lrc"}));
  options.srt = false;
  options.rate.reset();
  // srt and rate are now off, but lrc and the mp3 type carry over from the first half.
  options.chapter = 2;
  const BatchJob article{Article("-Today"), "-Today"};
  // An article has no file to name, so its render is told to read "-", standard input, and gets
  // its title as an option.
  EXPECT_EQ(RenderArgs(options, article, "v", "s"),
            (std::vector<std::string>{"--voice", "v", "--chapter", "2", "--title", "-Today", "--file", "-", "--output",
                                      "s/-Today.mp3", "--lrc", "s/-Today.lrc"}));
  EXPECT_EQ(OutputFiles(options, article, "d"), (std::vector<std::string>{"d/-Today.mp3", "d/-Today.lrc"}));
  options.chapter.reset();
  options.lrc = false;
  options.lexiconPath = "rules.csv";
  EXPECT_EQ(RenderArgs(options, file, "v", "s"),
            (std::vector<std::string>{"--voice", "v", "--lexicon", "rules.csv", "--file", "in/a.txt", "--output",
                                      "s/a.mp3"}));
  options.lexiconPath.reset();
  options.noLexicon = true;
  EXPECT_EQ(RenderArgs(options, file, "v", "s"),
            (std::vector<std::string>{"--voice", "v", "--no-lexicon", "--file", "in/a.txt", "--output", "s/a.mp3"}));
}

TEST(WorstExitTest, EngineThenOutputThenInput) {
  EXPECT_EQ(WorstExit({}), kExitOk);
  EXPECT_EQ(WorstExit({0, 0}), kExitOk);
  // The order of gravity is not the numeric one: 5 outranks 6, yet 6 outranks 2 below, and 1
  // outranks both 5 and 6.
  EXPECT_EQ(WorstExit({0, 6, 5, 0}), kExitUnwritableOutput);
  EXPECT_EQ(WorstExit({6, 1, 5}), kExitFailure);
  EXPECT_EQ(WorstExit({2, 6}), kExitUnreadableInput);
  EXPECT_EQ(WorstExit({0, 2}), kExitUsage);
  EXPECT_EQ(WorstExit({0, 4}), kExitNoSoundServer);
}

TEST(BatchProgressTest, TheLatestWholeLineCounts) {
  EXPECT_EQ(ProgressLine(0.5234), "523\n");
  // Shares are sent in thousandths, and one above 1 is held at 1000.
  EXPECT_EQ(ProgressLine(7), "1000\n");
  std::string received = "12";
  EXPECT_EQ(TakeLatestShare(received), std::nullopt);
  received += "5\n300\n45";
  // The buffer is now "125\n300\n45": two whole lines, of which the later wins, and a tail that
  // must stay for the next read to complete as 450.
  EXPECT_EQ(TakeLatestShare(received), 300);
  EXPECT_EQ(received, "45");
  received += "0\n";
  EXPECT_EQ(TakeLatestShare(received), 450);
  received = "junk\n";
  EXPECT_EQ(TakeLatestShare(received), std::nullopt);
  // A line that is no number gives no share but is still used up, so it cannot spoil the next one.
  EXPECT_EQ(received, "");
  received = "\n";
  EXPECT_EQ(TakeLatestShare(received), std::nullopt);
}

}  // namespace
}  // namespace tovrin::cli
