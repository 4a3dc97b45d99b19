// tovrin-say and the files it writes, run as a user would: a signal during
// a render leaves no temporary file and the old output as it was; a planted
// link is replaced, not written through; outputs that name one file (or the
// input) are refused before anything is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "run_process.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ProcessResult;
using test::ReadFile;
using test::WriteFile;

// Say waits until the program has ended. A test that sends signals needs the process while it
// runs, so it calls StartProcess and FinishProcess itself, with the same Env() and scratch folder.
class TovrinSayFilesTest : public testing::Test {
 protected:
  // TOVRIN_HOME gives the program a folder of the test's own for its settings. The socket named in
  // PULSE_SERVER does not exist, so no run reaches the machine's sound server.
  std::map<std::string, std::string> Env() const {
    return {{"TOVRIN_HOME", home.path()}, {"PULSE_SERVER", "unix:/nonexistent/tovrin/native"}};
  }
  ProcessResult Say(const std::vector<std::string>& args) {
    return test::RunProcess(TOVRIN_SAY_PATH, args, Env(), "", scratch.path());
  }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> found;
    // Looks only at entries directly in the work folder, not in folders below it. A temporary file
    // is known by ".part-" anywhere in its name.
    for (const auto& e : std::filesystem::directory_iterator(work.path()))
      if (e.path().filename().string().find(".part-") != std::string::npos) found.push_back(e.path());
    return found;
  }
  // Waits until the render has begun writing its temporary file.
  bool WaitForTempFile() const {
    // At most 600 rounds of 50 milliseconds, about 30 seconds, but it returns as soon as a file
    // shows up.
    for (int i = 0; i < 600; ++i) {
      if (!TempFiles().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  test::TempDir home, scratch, work;
};

// Thousands of sentences: a render of minutes, far longer than the test waits.
std::string LongText() {
  // The sentence has 45 characters with its blank, so the text comes to 180,000 bytes, far below
  // the 50 MB at which a document is refused.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "The quick brown fox jumps over the lazy dog. ";
  return text;
}

TEST_F(TovrinSayFilesTest, ASignalMidRenderRemovesTheTemporaryFileAndKeepsTheOldOutput) {
  const std::string input = work.File("long.txt"), output = work.File("keep.wav");
  WriteFile(input, LongText());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // Written anew for each signal, so a round does not depend on what the one before it left.
    WriteFile(output, "old content");
    const int pid = test::StartProcess(TOVRIN_SAY_PATH, {"-f", input, "-o", output}, Env(), scratch.path());
    // Must hold before the kill below: a pid of 0 would signal the test's own process group, and
    // -1 every process it may signal.
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForTempFile()) << "the render did not begin";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // audio is being written
    ASSERT_EQ(::kill(pid, signal), 0);
    const ProcessResult r = test::FinishProcess(pid, scratch.path());
    // The shell's convention for a run ended by a signal: 130 for SIGINT, 143 for SIGTERM and 129
    // for SIGHUP.
    EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
    // Meaningful only after FinishProcess, when the program has ended and can no longer be
    // removing its files.
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_EQ(ReadFile(output), "old content");
  }
}

TEST_F(TovrinSayFilesTest, APlantedLinkIsReplacedAndWhatItPointsToIsKept) {
  for (const char* name : {"talk.wav", "talk.srt", "talk.lrc"}) {
    // Each output gets a link and a target of its own. Opening the link for writing would change
    // the target, while putting a new file in place of the name leaves the target alone.
    const std::string theirs = work.File(std::string("theirs-") + name);
    WriteFile(theirs, "their file");
    ASSERT_EQ(::symlink(theirs.c_str(), work.File(name).c_str()), 0);
  }
  const ProcessResult r = Say({"Hello there.", "-o", work.File("talk.wav"), "--srt", work.File("talk.srt"),
                               "--lrc", work.File("talk.lrc")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"talk.wav", "talk.srt", "talk.lrc"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(work.File(std::string("theirs-") + name)), "their file");
    EXPECT_FALSE(std::filesystem::is_symlink(work.File(name)));
    // "their file" is 10 bytes long, so a larger file cannot be the old content copied over.
    EXPECT_GT(std::filesystem::file_size(work.File(name)), 10u);
  }
  EXPECT_NE(ReadFile(work.File("talk.srt")).find("Hello there."), std::string::npos);
}

TEST_F(TovrinSayFilesTest, OutputsNamingOneFileAreRefusedBeforeAnythingIsWritten) {
  std::filesystem::create_directory(work.File("d"));
  // "again" is a second name for the folder "d". In the case that uses it neither w.wav exists
  // yet, so the clash can be found only by resolving the folders, not by comparing the texts of
  // the paths or the files themselves.
  ASSERT_EQ(::symlink(work.File("d").c_str(), work.File("again").c_str()), 0);
  const std::string input = work.File("in.txt");
  WriteFile(input, "Input text.");
  ASSERT_EQ(::symlink(input.c_str(), work.File("link-to-in.srt").c_str()), 0);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> written;  // outputs that must not appear
  };
  // The last case lists no output that must stay away, because its output is the input and exists
  // already; its content is checked after the loop.
  const Case cases[] = {
      {"audio_and_subtitles", {"-o", work.File("z.wav"), "--srt", work.File("z.wav")}, {"z.wav"}},
      {"two_subtitles", {"-o", work.File("y.wav"), "--srt", work.File("a"), "--lrc", work.File("a")}, {"y.wav", "a"}},
      {"another_spelling", {"-o", work.File("x.wav"), "--lrc", work.path() + "/./x.wav"}, {"x.wav"}},
      {"a_linked_folder", {"-o", work.File("d/w.wav"), "--srt", work.File("again/w.wav")}, {"d/w.wav"}},
      {"subtitles_over_the_input", {"-f", input, "-o", work.File("v.wav"), "--lrc", input}, {"v.wav"}},
      {"a_link_to_the_input", {"-f", input, "-o", work.File("t.wav"), "--srt", work.File("link-to-in.srt")}, {"t.wav"}},
      {"audio_over_the_input", {"-f", work.File("u.wav"), "-o", work.File("u.wav")}, {}},
  };
  // Has to exist before the loop, since the last case reads it. It holds plain text, so only the
  // equal paths stand in the way of rendering it.
  WriteFile(work.File("u.wav"), "Spoken text in a file named like audio.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // A case without an input file needs a text to speak, or the missing text would itself be an
    // error with status 2.
    if (std::find(args.begin(), args.end(), "-f") == args.end()) args.push_back("Hello there.");
    const ProcessResult r = Say(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
    // Where only the subtitles clash, the audio could have been written. Its absence shows that
    // all paths are compared before the first write.
    for (const std::string& name : c.written) EXPECT_FALSE(std::filesystem::exists(work.File(name))) << name;
  }
  EXPECT_EQ(ReadFile(input), "Input text.");
  EXPECT_EQ(ReadFile(work.File("u.wav")), "Spoken text in a file named like audio.");
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(TovrinSayFilesTest, AVoiceIsSelectedByTheNameItIsListedWith) {
  // eSpeak's own name for this voice ends in a blank.
  const ProcessResult list = Say({"--list-voices"});
  // The line break and two blanks tie the match to the start of a row without the default's mark,
  // and the two blanks after the name to the gap before the next column.
  ASSERT_NE(list.out.find("\n  eSpeak NG Cherokee  "), std::string::npos) << "the name column holds it trimmed";
  const ProcessResult r = Say({"--voice", "eSpeak NG Cherokee", "-o", work.File("c.wav"), "Hello."});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(TovrinSayFilesTest, AHugeSettingsFileIsLeftAsItIsWithAWarning) {
  // A valid setting comes first, then lines of 10 bytes: 16 + 99,999 × 10 = 1,000,006 bytes in
  // all.
  std::string huge = "[Voice]\nRate=10\n";
  while (huge.size() < 1000000) huge += "junk=line\n";
  WriteFile(home.File("Tovrin.ini"), huge);
  const ProcessResult r = Say({"-o", work.File("h.wav"), "Hello."});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("not read"), std::string::npos) << r.err;
  // The run goes on without these settings, and it must not save its own over a file it did not
  // read.
  EXPECT_EQ(ReadFile(home.File("Tovrin.ini")), huge);
}

}  // namespace
}  // namespace tovrin
