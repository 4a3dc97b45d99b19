// tovrin-say -O DIR: many inputs, several renders at once, one audio file
// (and its subtitles) per input, the library's articles, a summary, the
// worst exit status, and an interrupted batch that keeps only what finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <set>

#include "library/article_store.h"
#include "say_process.h"
#include "wav_reader.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

// Every name in a folder, hidden ones too.
std::set<std::string> Listing(const std::string& folder) {
  // A set makes the comparisons independent of the order in which directory_iterator returns
  // entries, which is unspecified. The iterator skips only "." and "..", so a leftover temporary
  // file changes the set and fails the comparison.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The seed is fixed, so each run gets the same bytes and a failure can be repeated. The cast keeps
// the low byte of each 32-bit draw.
std::string RandomBytes(size_t size) {
  std::mt19937 random(23);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class TovrinSayBatchTest : public test::SayProcessTest {
 protected:
  // Returns the full path, so a call can stand directly in an argument list. The parent folders
  // are made first because a name such as "course/1 greeting.txt" lies in a folder that does not
  // exist yet.
  std::string Input(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(work.File(name)).parent_path());
    test::WriteFile(work.File(name), bytes);
    return work.File(name);
  }
};

TEST_F(TovrinSayBatchTest, AFolderAndAFileEachBecomeAudioWithSubtitles) {
  Input("course/1 greeting.txt", "Good morning. How are you?");
  Input("course/2 story.html", "<html><head><title>A Story</title></head><body><p>Once upon a time.</p></body></html>");
  Input("course/3 notes.md", "# Notes\n\nRead them *twice*.");
  Input("course/broken.txt", RandomBytes(4096));
  // Random bytes again, but under an extension that is passed over when a folder is read. The
  // summary below counts five inputs: the three lessons, broken.txt and extra.rtf. broken.txt is
  // tried and fails; cover.png is not counted at all.
  Input("course/cover.png", RandomBytes(64));
  const std::string extra = Input("extra.rtf", "{\\rtf1\\ansi An extra lesson.\\par}");
  const std::string out = work.File("out");
  ProcessResult r = Say({"-O", out, "--type", "mp3", "--srt", "--lrc", "-j", "3", "-f", work.File("course"), "-f", extra});
  // One failed input gives the whole run its status, although the four others were rendered.
  EXPECT_EQ(r.exitCode, 6) << r.err;
  EXPECT_EQ(Listing(out), (std::set<std::string>{"1 greeting.mp3", "1 greeting.srt", "1 greeting.lrc", "2 story.mp3",
                                                 "2 story.srt", "2 story.lrc", "3 notes.mp3", "3 notes.srt",
                                                 "3 notes.lrc", "extra.mp3", "extra.srt", "extra.lrc"}));
  EXPECT_NE(r.err.find("tovrin-say: cannot open " + work.File("course/broken.txt") + ": not a document format"),
            std::string::npos) << r.err;
  const std::vector<std::string> lines = test::Lines(r.err);
  ASSERT_FALSE(lines.empty());
  // rfind from position 0 can match only at the start, so this is a prefix test. The time after "
  // in " differs between runs and is left out of it.
  EXPECT_EQ(lines.back().rfind("tovrin-say: 4 of 5 rendered into " + out + " in ", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find("; failed: " + work.File("course/broken.txt") + " (6)"), std::string::npos);
  std::map<std::string, std::string> tags = test::FfprobeTags(out + "/2 story.mp3", scratch.path());
  EXPECT_EQ(tags["title"], "A Story");
  // operator[] gives an empty string for a tag that is not there, so missing lyrics fail the
  // search instead of throwing.
  EXPECT_NE(tags["lyrics-eng"].find("Once upon a time."), std::string::npos);
  EXPECT_NE(test::ReadFile(out + "/1 greeting.srt").find("How are you?"), std::string::npos);
  EXPECT_GT(test::ReadWav(out + "/extra.mp3").Frames(), 0u);
}

// Renders the same four texts with one job and with four and compares the files byte for byte.
// State shared between renders, or output that depends on the time or on which render ends first,
// would make them differ.
TEST_F(TovrinSayBatchTest, SeveralRendersAtOnceMakeTheSameFilesAsOne) {
  std::vector<std::string> args;
  for (int i = 0; i < 4; ++i) {
    args.push_back("-f");
    // The number in each text keeps the four files distinct, so a render that wrote its audio
    // under another input's name would be noticed.
    args.push_back(Input("copy" + std::to_string(i) + ".txt", "The same lesson, again and again. Copy " +
                                                                  std::to_string(i) + "."));
  }
  auto run = [&](const std::string& jobs, const std::string& out) {
    std::vector<std::string> all = {"-v", "kal16", "-O", out, "-j", jobs};
    all.insert(all.end(), args.begin(), args.end());
    ProcessResult r = Say(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  };
  run("1", work.File("one"));
  run("4", work.File("four"));
  const std::set<std::string> files = Listing(work.File("one"));
  // Checked apart from the comparison, since two empty folders would also be equal.
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(Listing(work.File("four")), files);
  for (const std::string& name : files)
    EXPECT_EQ(test::ReadFile(work.File("one/" + name)), test::ReadFile(work.File("four/" + name))) << name;
}

TEST_F(TovrinSayBatchTest, TheLibrarysArticlesEachBecomeAFile) {
  // The articles are saved in this process, into the database in the program folder, and the
  // program then reads them from there in a process of its own.
  CArticleStore store;
  store.SetPath(home.File("UserStorage.db"));
  ASSERT_TRUE(store.CreateTable());
  ASSERT_TRUE(store.SaveArticle("Today it rained.", "News/today"));
  ASSERT_TRUE(store.SaveArticle("The fox ran.", "第二课"));
  const std::string out = work.File("library");
  ProcessResult r = Say({"-v", "kal16", "--library", "-O", out, "--type", "ogg"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A slash cannot stand in a file name, so "News/today" becomes "News-today"; the title tag
  // checked below keeps the slash.
  EXPECT_EQ(Listing(out), (std::set<std::string>{"News-today.ogg", "第二课.ogg"}));
  EXPECT_EQ(test::FfprobeTags(out + "/News-today.ogg", scratch.path())["title"], "News/today");
  EXPECT_EQ(test::FfprobeTags(out + "/第二课.ogg", scratch.path())["title"], "第二课");
}

TEST_F(TovrinSayBatchTest, NoLibraryOrABadVoiceStopsBeforeAnythingIsWritten) {
  ProcessResult none = Say({"--library", "-O", work.File("a")});
  EXPECT_EQ(none.exitCode, 6);
  EXPECT_NE(none.err.find("there is no library at"), std::string::npos) << none.err;
  EXPECT_FALSE(fs::exists(home.File("UserStorage.db"))) << "reading the library does not make one";
  ProcessResult voice = Say({"-v", "nonesuch", "-O", work.File("b"), "-f", Input("a.txt", "Hi.")});
  EXPECT_EQ(voice.exitCode, 3);
  // A single line means that the voice's error is not followed by a summary of the batch.
  EXPECT_EQ(test::Lines(voice.err).size(), 1u) << voice.err;
  // Not even the output folders may exist, so both errors have to be found before the first folder
  // is made.
  EXPECT_FALSE(fs::exists(work.File("a")));
  EXPECT_FALSE(fs::exists(work.File("b")));
}

// A text named like the audio it would give, in the output folder: its
// render is refused, the others go on.
TEST_F(TovrinSayBatchTest, AnInputIsNeverItsOwnOutput) {
  const std::string text = "A text in a file named like audio.";
  const std::string input = Input("out/lesson.wav", text);
  // With no --type the output is a WAV file, so out/lesson.wav would be rendered to
  // out/lesson.wav, while other.txt gives other.wav.
  ProcessResult r = Say({"-v", "kal16", "-O", work.File("out"), "-f", input, "-f", Input("other.txt", "Other.")});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
  // The listing alone would not show an overwritten input, because the name stays the same; the
  // content has to be compared.
  EXPECT_EQ(test::ReadFile(input), text);
  EXPECT_EQ(Listing(work.File("out")), (std::set<std::string>{"lesson.wav", "other.wav"}));
}

// The renders' own shares move the bar while they run, not only their ends.
TEST_F(TovrinSayBatchTest, OneProgressBarForTheWholeBatchOnATerminal) {
  std::string longer;
  for (int i = 0; i < 20; ++i) longer += "The bar moves while this is rendered. ";
  const std::string out = work.File("bar");
  ProcessResult r = test::RunInTerminal(
      TOVRIN_SAY_PATH, {"-v", "rms", "-O", out, "-f", Input("a.txt", longer), "-f", Input("b.txt", longer)},
      {{"TOVRIN_HOME", home.path()}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Asks for a share from 1 to 99 percent while no render has finished: "]  37%  0/2" matches, "]
  // 0%  0/2" and "] 100%  0/2" do not.
  EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\] +[1-9]\d?%  0/2)"))) << r.out;
  EXPECT_NE(r.out.find("] 100%  2/2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tovrin-say: 2 of 2 rendered into " + out), std::string::npos) << r.out;
}

// SIGTERM while the second of three renders runs: the first file stays,
// nothing of the others is left, not even a hidden file.
TEST_F(TovrinSayBatchTest, InterruptedItKeepsTheFinishedFilesAndRemovesTheRest) {
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "This render takes a good while, sentence after sentence. ";
  const std::string first = Input("a first.txt", "A short one.");
  const std::string second = Input("b second.txt", longText), third = Input("c third.txt", longText);
  const std::string out = work.File("out");
  // The subtitles of the first file are the sign that it is finished. The loop looks for them up
  // to 400 times, 0.05 seconds apart, so for about 20 seconds. With one job the second render
  // comes next, and the half second lets it get under way before the signal.
  ProcessResult r = SayInShell("\"$SAY\" -v rms -j 1 -O '" + out + "' --srt -f '" + first + "' -f '" + second +
                               "' -f '" + third + "' & pid=$!\n"
                               "for i in $(seq 400); do [ -e '" + out + "/a first.srt' ] && break; sleep 0.05; done\n"
                               "sleep 0.5; kill -TERM $pid; wait $pid; echo \"status $?\"");
  // wait gives 128 plus the signal's number, 128 + 15 = 143 for SIGTERM. The echo is the only
  // thing expected on standard output.
  EXPECT_EQ(r.out, "status 143\n") << r.err;
  EXPECT_EQ(Listing(out), (std::set<std::string>{"a first.wav", "a first.srt"}));
  EXPECT_TRUE(test::ReadWav(out + "/a first.wav").Opened());
  EXPECT_NE(r.err.find("tovrin-say: 1 of 3 rendered into " + out), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tovrin
