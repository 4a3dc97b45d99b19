// tovrin-say used as the speech programs people know are used: short
// options, text from a pipe, audio into a pipe, voices by a short name,
// one-line errors, a voice table, and tags other programs read.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <regex>
#include <set>

#include "say_process.h"
#include "wav_reader.h"

namespace tovrin {
namespace {

using test::Lines;
using test::ProcessResult;

class TovrinSayPeersTest : public test::SayProcessTest {
 protected:
  // The audio a run wrote to standard output, read back from a file.
  test::WavContent AudioOf(const ProcessResult& r, const std::string& name) {
    // ReadWav takes a path, so the captured bytes go through a file first.
    test::WriteFile(work.File(name), r.out);
    return test::ReadWav(work.File(name));
  }
};

TEST_F(TovrinSayPeersTest, TextFromAPipeAndAudioIntoAPipe) {
  // soxi reads the header from a pipe, which cannot be wound back. The header therefore has to be
  // right in a stream that is read once, from front to back.
  ProcessResult soxi = SayInShell("echo 'Hello there.' | \"$SAY\" -v rms -o - | soxi -");
  ASSERT_EQ(soxi.exitCode, 0) << soxi.err;
  EXPECT_NE(soxi.out.find("Sample Rate    : 44100"), std::string::npos) << soxi.out;
  EXPECT_NE(soxi.out.find("Channels       : 2"), std::string::npos) << soxi.out;

  ProcessResult wav = Say({"-v", "rms", "-o", "-"}, "Hello there.");
  ASSERT_EQ(wav.exitCode, 0) << wav.err;
  EXPECT_EQ(wav.err, "");
  const test::WavContent audio = AudioOf(wav, "out.wav");
  ASSERT_TRUE(audio.Opened());
  // 22,050 frames are half a second at 44,100 per second. The peak is checked as well, since
  // silence of the right length would pass this line.
  EXPECT_GT(audio.Frames(), 44100u / 2);
  EXPECT_GT(test::PeakIn(audio), 1000);

  // /dev/stdout is taken like "-". It has no extension to tell the format from, so --type names
  // it.
  ProcessResult mp3 = Say({"-o", "/dev/stdout", "--type", "mp3", "Hello there."});
  ASSERT_EQ(mp3.exitCode, 0) << mp3.err;
  const test::WavContent decoded = AudioOf(mp3, "out.mp3");
  ASSERT_TRUE(decoded.Opened());
  // The mask keeps the container's part of libsndfile's format number and drops the encoding and
  // byte order.
  EXPECT_EQ(decoded.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
  // Compared in seconds, so that the two files may differ in sample rate. The tenth of a second
  // leaves room for the padding an MP3 encoder adds. The MP3 run names no voice, but the default
  // is rms too, so the speech is the same.
  EXPECT_NEAR(double(decoded.Frames()) / decoded.rate, double(audio.Frames()) / audio.rate, 0.1);
}

// A reader that goes away early ends the run with 5 and no word about it,
// and leaves nothing behind in the temporary folder.
TEST_F(TovrinSayPeersTest, AClosedPipeEndsQuietlyWithFiveAndLeavesNoFile) {
  // Enough speech to give more audio than a pipe holds, so head, which leaves after 100 bytes, is
  // gone before all of it is written.
  std::string text;
  for (int i = 0; i < 30; ++i) text += "The reader of this pipe has gone away. ";
  // What fits in the pipe's buffer goes to a reader that has closed its end at once.
  const std::string gone = " | (exec 0<&-; sleep 1); echo \"status ${PIPESTATUS[0]}\"";
  // PIPESTATUS[0] is the status of the first command in the pipe, the program; $? would give that
  // of the reader.
  const std::string scripts[] = {
      "\"$SAY\" -v kal16 -o - '" + text + "' | head -c 100 > /dev/null; echo \"status ${PIPESTATUS[0]}\"",
      "\"$SAY\" --list-voices" + gone,
      "\"$SAY\" --help" + gone,
      "\"$SAY\" -v kal16 --events -o '" + work.File("e.wav") + "' '" + text + "'" + gone,
  };
  for (const std::string& script : scripts) {
    // A new folder for each script, so whatever is found in it afterwards was left by that run.
    test::TempDir tmp;
    ProcessResult r = SayInShell(script, {{"TMPDIR", tmp.path()}});
    // Status 5 is the program's own answer to the failed write. Had SIGPIPE ended it, the status
    // would be 128 + 13 = 141.
    EXPECT_EQ(r.out, "status 5\n") << script;
    EXPECT_EQ(r.err, "") << script;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << script;
  }
}

// Any other failure to write is said once, with its reason.
TEST_F(TovrinSayPeersTest, AFullDiskOnStandardOutputIsOneLine) {
  // Between them the commands print help, a table, a word card and events, so each kind of output
  // has to notice a failed write, also one that shows only when a buffer is flushed at the end.
  for (const char* command : {"--help", "--list-voices", "--lookup run", "-v kal16 --events -o e.wav Hi."}) {
    // /dev/full can be opened, but each write to it fails with "No space left on device". The
    // command stands outside the quotes so that the shell splits it into options, and the cd keeps
    // the relative e.wav inside the test's folder.
    ProcessResult r = SayInShell("cd '" + work.path() + "' && exec \"$SAY\" " + command + " > /dev/full");
    EXPECT_EQ(r.exitCode, 5) << command;
    EXPECT_EQ(r.err, "tovrin-say: cannot write to standard output: No space left on device\n") << command;
  }
}

// Ended by a signal while it renders for standard output: the status
// names the signal, and the temporary folder holds nothing of it.
TEST_F(TovrinSayPeersTest, ASignalWhileRenderingForAPipeLeavesNothing) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "This takes the voice a good while to say. ";
  test::TempDir tmp;
  // Audio for standard output is first rendered into a file in TMPDIR. The loop waits up to about
  // 20 seconds for a name with "part" in it, so the signal comes after the render has begun and,
  // with 300 sentences, long before it ends.
  ProcessResult r = SayInShell("\"$SAY\" -v rms -o - '" + text + "' > '" + work.File("out") + "' & pid=$!\n"
                               "for i in $(seq 400); do ls -A \"$TMPDIR\" | grep -q part && break; sleep 0.05; done\n"
                               "sleep 0.3; kill -TERM $pid; wait $pid; echo \"status $?\"",
                               {{"TMPDIR", tmp.path()}});
  EXPECT_EQ(r.out, "status 143\n") << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
  // The shell creates this file for the redirection, so it exists but has to be empty: the audio
  // is sent only once the render is complete.
  EXPECT_EQ(test::ReadFile(work.File("out")), "") << "no part of the audio went out";
}

// One row of the table. Standard error has to match the row's lines one for one, so their number
// is also the number of lines allowed.
struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::vector<std::string> lines;  // of standard error, each a regular expression
};

// A usage error, status 2, ends with the hint at --help. An unknown or ambiguous voice, status 3,
// and an unreadable input, status 6, give the reason alone.
const ErrorCase kErrorCases[] = {
    {"UnknownVoice", {"-v", "nonesuch", "Hi."}, 3,
     {R"(tovrin-say: no voice is named "nonesuch" \(see --list-voices\))"}},
    {"VoiceNearAName", {"-v", "slr", "Hi."}, 3,
     {R"(tovrin-say: no voice is named "slr"; did you mean Flite English \(America\) slt\? \(see --list-voices\))"}},
    {"AmbiguousVoice", {"-v", "america", "Hi."}, 3,
     {R"(tovrin-say: "america" fits \d+ voices: Flite English \(America\) rms; .*eSpeak NG English \(America\); .*give more of the name \(see --list-voices\))"}},
    {"UnknownOption", {"--loud", "Hi."}, 2, {"tovrin-say: unknown option --loud", "Try 'tovrin-say --help'\\."}},
    {"BadValue", {"-r", "99", "Hi."}, 2,
     {"tovrin-say: -r must be a whole number from -10 to 10, not \"99\"", "Try 'tovrin-say --help'\\."}},
    {"NothingOnStandardInput", {"-v", "rms"}, 2,
     {R"(tovrin-say: no text to speak \(.*\))", "Try 'tovrin-say --help'\\."}},
    {"UnreadableInput", {"-f", "/nonexistent/in.txt"}, 6,
     {R"(tovrin-say: cannot open /nonexistent/in.txt: cannot read the file \(No such file or directory\))"}},
};

// Takes Say and the folders from the fixture above and the row from GoogleTest, which builds a new
// fixture for each row, so no row sees another's files.
class TovrinSayErrorTest : public TovrinSayPeersTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TovrinSayErrorTest, OneLineOfReasonNotTheWholeHelp) {
  const ErrorCase& c = GetParam();
  ProcessResult r = Say(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> lines = Lines(r.err);
  // An ASSERT, because the loop below uses one index for both lists.
  ASSERT_EQ(lines.size(), c.lines.size()) << r.err;
  // regex_match has to cover the whole line, so extra words before or after the expected ones
  // fail.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], std::regex(c.lines[i]))) << lines[i];
}

// The last argument names each test after its row, for example
// Table/TovrinSayErrorTest.OneLineOfReasonNotTheWholeHelp/UnknownVoice.
INSTANTIATE_TEST_SUITE_P(Table, TovrinSayErrorTest, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TovrinSayPeersTest, AudioIsNotWrittenToATerminal) {
  ProcessResult r = test::RunInTerminal(TOVRIN_SAY_PATH, {"-o", "-", "Hi."}, {{"TOVRIN_HOME", home.path()}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("standard output is a terminal"), std::string::npos) << r.out;
  // "RIFF" is how a WAV file begins, so its absence shows that no audio came before the message.
  EXPECT_EQ(r.out.find("RIFF"), std::string::npos);
}

// On a terminal there is no text to wait for: the voice is still checked first.
TEST_F(TovrinSayPeersTest, AnUnknownVoiceAtATerminalIsOneLine) {
  ProcessResult r = test::RunInTerminal(TOVRIN_SAY_PATH, {"-v", "nonesuch"}, {{"TOVRIN_HOME", home.path()}});
  // Two things are wrong here, the voice and the missing text. Status 3 instead of 2 shows that
  // the voice is looked at first; the second run, with a voice that exists, gets as far as the
  // text.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
  ProcessResult none = test::RunInTerminal(TOVRIN_SAY_PATH, {"-v", "rms"}, {{"TOVRIN_HOME", home.path()}});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.out.find("no text to speak"), std::string::npos) << none.out;
}

struct VoiceCase {
  const char* asked;
  const char* voice;  // the artist tag of the file: the voice's full name
};

TEST_F(TovrinSayPeersTest, AVoiceByAWordOfItsNameOrItsLanguage) {
  // "kal" also begins "kal16", yet it picks the voice that has it as a whole word. Capitals make
  // no difference, in "KAL16" or in a full name. "en-us" is a language tag and yields the rms
  // voice instead of an error about several that fit.
  const VoiceCase cases[] = {
      {"slt", "Flite English (America) slt"},
      {"KAL16", "Flite English (America) kal16"},
      {"kal", "Flite English (America) kal"},
      {"en-gb", "eSpeak NG English (Great Britain)"},
      {"en-us", "Flite English (America) rms"},
      {"flite english (america) awb", "Flite English (America) awb"},
  };
  for (const VoiceCase& c : cases) {
    // One file serves all cases: each run replaces it, and its tag is read before the next run.
    const std::string out = work.File("voice.ogg");
    ProcessResult r = Say({"--voice=" + std::string(c.asked), "-o", out, "Hi."});
    ASSERT_EQ(r.exitCode, 0) << c.asked << ": " << r.err;
    EXPECT_EQ(test::FfprobeTags(out, scratch.path())["artist"], c.voice) << c.asked;
  }
}

// Columns: the default's mark, the name, the language tag, the engine.
struct VoiceRow {
  bool isDefault;
  std::string name, language, engine;
};

// Reads the printed table back into rows and checks its form on the way. A line that does not fit
// is reported as a failure and left out of the result.
std::vector<VoiceRow> Rows(const std::string& table) {
  // A name may hold single blanks, so at least two blanks mark the end of a column. "* Flite
  // English (America) rms  en-us  Flite" gives "*", "Flite English (America) rms", "en-us" and
  // "Flite". The name has to begin and end with a character that is not blank, which refuses an
  // untrimmed one.
  static const std::regex kRow(R"(^([* ]) (\S(?:.*\S)?)  +(\S+)  +(Flite|eSpeak NG)$)");
  std::vector<std::string> lines = Lines(table);
  EXPECT_TRUE(!lines.empty() && std::regex_match(lines[0], std::regex(R"(  NAME +LANGUAGE +ENGINE)"))) << table;
  std::vector<VoiceRow> rows;
  // Starts after the heading, which was checked above; with no output at all there is nothing to
  // go through.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(lines[i], m, kRow)) << "[" << lines[i] << "]";
    // A failed match leaves m empty, and EXPECT_TRUE does not stop the function. ASSERT_TRUE could
    // not be used, as it needs a function that returns void.
    if (!m.empty()) rows.push_back({m[1] == "*", m[2], m[3], m[4]});
  }
  return rows;
}

TEST_F(TovrinSayPeersTest, VoicesAreATableWithTheDefaultMarked) {
  ProcessResult all = Say({"--list-voices"});
  ASSERT_EQ(all.exitCode, 0) << all.err;
  const std::vector<VoiceRow> rows = Rows(all.out);
  ASSERT_GT(rows.size(), 50u);
  std::set<std::string> names;
  int defaults = 0;
  for (const VoiceRow& row : rows) {
    names.insert(row.name);
    // A bool adds 0 or 1, so the sum is the number of marked rows; it is compared with 1 after the
    // loop.
    defaults += row.isDefault;
    if (row.isDefault) {
      EXPECT_EQ(row.name, "Flite English (America) rms");
    }
    // The engine column has to agree with the name, which begins with the engine's.
    EXPECT_EQ(row.engine, row.name.starts_with("Flite ") ? "Flite" : "eSpeak NG") << row.name;
  }
  EXPECT_EQ(defaults, 1);
  // The set drops repeated names, so equal sizes mean that no two voices are listed alike.
  EXPECT_EQ(names.size(), rows.size());
  EXPECT_TRUE(names.contains("eSpeak NG Cherokee")) << "names are trimmed";
  EXPECT_EQ(Say({"-l"}).out, all.out);

  // Written only now: the table above shows the default without any settings, the one below the
  // default that the settings name.
  test::WriteFile(home.File("Tovrin.ini"), "[Voice]\nName=eSpeak NG English (Scotland)\n");
  ProcessResult english = Say({"--list-voices=EN-GB"});
  ASSERT_EQ(english.exitCode, 0) << english.err;
  const std::vector<VoiceRow> british = Rows(english.out);
  ASSERT_GE(british.size(), 2u);
  for (const VoiceRow& row : british) {
    // The hyphen matters: "en-gb-scotland" belongs to the language asked for, while a tag that
    // merely began with the same letters would not.
    EXPECT_TRUE(row.language == "en-gb" || row.language.starts_with("en-gb-")) << row.language;
    // Holds for each row in both directions: the voice from the settings carries the mark, and no
    // other row does.
    EXPECT_EQ(row.isDefault, row.name == "eSpeak NG English (Scotland)") << row.name;
  }
  ProcessResult none = Say({"--list-voices=xx"});
  EXPECT_EQ(none.exitCode, 3);
  EXPECT_EQ(none.err, "tovrin-say: no voice speaks \"xx\" (see --list-voices)\n");
}

// One audio type and whether subtitles go into it as lyrics.
struct TagCase {
  const char* extension;
  bool lyrics;
};

// Read back by ffprobe, another program's reader: the title, the voice as
// artist, the program and version, and in an MP3 with subtitles the lyrics.
TEST_F(TovrinSayPeersTest, EveryAudioTypeCarriesItsTags) {
  // The first line of the version output is also what the files' program tag is compared with.
  // With no output at(0) throws, which GoogleTest reports as a failure.
  const std::string version = Lines(Say({"-V"}).out).at(0);
  ASSERT_TRUE(version.starts_with("tovrin-say ")) << version;
  const TagCase cases[] = {{"wav", false}, {"mp3", true}, {"ogg", false}, {"flac", false}, {"opus", false}};
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::string audio = work.File(std::string("x.") + c.extension);
    // Subtitles are asked for with each type, so where lyrics are missing it is because of the
    // type and not of the options.
    ProcessResult r = Say({"-v", "slt", "-o", audio, "--lrc", work.File("x.lrc"), "One. Two."});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> tags = test::FfprobeTags(audio, scratch.path());
    // A text given as an argument has no title of its own, so the name of the output file without
    // its extension serves.
    EXPECT_EQ(tags["title"], "x");
    EXPECT_EQ(tags["artist"], "Flite English (America) slt");
    // libsndfile adds its own name to the program's, but in MP3.
    const std::string program = tags.contains("software") ? tags["software"] : tags["encoder"];
    // Accepts the bare program and version, as in MP3, or the same followed by libsndfile's name
    // and version in brackets.
    EXPECT_TRUE(program == version || program == version + " (libsndfile-" + test::LibsndfileVersion() + ")")
        << program;
    // A missing tag reads as an empty string, which is what the types without lyrics are compared
    // with below.
    const std::string lyrics = tags["lyrics-eng"];
    if (c.lyrics) {
      // The first sentence has to start within the first second and the second before ten seconds:
      // "[00:00.00]One." followed by "[00:01.20]Two." would match.
      EXPECT_TRUE(std::regex_search(lyrics, std::regex(R"(^\[00:00\.\d\d\]One\.\n\[00:0\d\.\d\d\]Two\.)"))) << lyrics;
      EXPECT_EQ(lyrics, test::ReadFile(work.File("x.lrc"))) << "the lyrics are the LRC file's lines";
    } else {
      EXPECT_EQ(lyrics, "");
    }
    EXPECT_TRUE(test::ReadWav(audio).Opened()) << "still decodes";
  }
}

// Under a file-size limit that the whole file passes by less than a
// kilobyte: the tags do not fit, and the file fails whole.
TEST_F(TovrinSayPeersTest, AFileWhoseTagsDoNotFitFailsWhole) {
  const std::string text = "Hello there, this is a test of the limit.";
  for (const char* extension : {"wav", "mp3", "ogg", "flac", "opus"}) {
    SCOPED_TRACE(extension);
    const std::string audio = work.File(std::string("limit.") + extension);
    // A first run without a limit, to learn the size of the complete file, tags included.
    ASSERT_EQ(Say({"-v", "kal16", "-o", audio, "--lrc", work.File("limit.lrc"), text}).exitCode, 0);
    const uintmax_t size = std::filesystem::file_size(audio);
    // Removed so that the check further down speaks only of the second run.
    std::filesystem::remove(audio);
    // bash counts this limit in blocks of 1024 bytes. A file of 20,000 bytes gives 19,999 / 1024 =
    // 19 blocks, or 19,456 bytes, 544 too few. The 1 is taken off for sizes that are whole blocks:
    // 20,480 bytes would otherwise get 20 blocks and fit.
    ProcessResult r = SayInShell("ulimit -f " + std::to_string((size - 1) / 1024) + "; exec \"$SAY\" -v kal16 -o '" +
                                 audio + "' --lrc '" + work.File("limit.lrc") + "' '" + text + "'");
    // Passing the limit raises SIGXFSZ, which by default ends a process. Status 5 and the reason
    // on standard error show that the program met it as a failed write.
    EXPECT_EQ(r.exitCode, 5) << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(audio));
    // The render itself has nearly all its room, so a temporary file exists by the time of the
    // failure and has to be removed.
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
      EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
  }
}

TEST_F(TovrinSayPeersTest, TheTitleIsTheDocumentsOrTheOnesGiven) {
  test::WriteFile(work.File("page.html"), "<html><head><title>The Story</title></head><body><p>Once.</p></body></html>");
  // No --title is given, so the page's own title is used, ahead of the output's name "a".
  ASSERT_EQ(Say({"-f", work.File("page.html"), "-o", work.File("a.mp3")}).exitCode, 0);
  EXPECT_EQ(test::FfprobeTags(work.File("a.mp3"), scratch.path())["title"], "The Story");
  // --title also has to keep text outside ASCII intact on its way through the arguments, the file
  // and ffprobe.
  ASSERT_EQ(Say({"--title", "第一课：问候", "-o", work.File("b.flac"), "Hello."}).exitCode, 0);
  EXPECT_EQ(test::FfprobeTags(work.File("b.flac"), scratch.path())["title"], "第一课：问候");
  ASSERT_EQ(Say({"-o", work.File("c.mp3"), "--srt", work.File("c.srt"), "Hello."}).exitCode, 0);
  EXPECT_NE(test::FfprobeTags(work.File("c.mp3"), scratch.path())["lyrics-eng"].find("Hello."), std::string::npos)
      << "--srt alone gives the lyrics too";
}

}  // namespace
}  // namespace tovrin
