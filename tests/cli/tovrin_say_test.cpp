// Runs the built tovrin-say in the test environment's sound server (or
// pointed at none) with its own program folder.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/text_codec.h"
#include "pulse_test_daemon.h"
#include "run_process.h"
#include "temp_dir.h"
#include "wav_reader.h"

namespace tovrin {
namespace {

using test::ProcessResult;

// Tests the command line from end to end: each test starts the program with arguments, input and
// environment, then judges the exit code, the two output streams and the files left behind. The
// parsers turn event lines and SRT cues into structs and check their shape on the way, so the
// tests can compare positions with the input text and times with the decoded audio. Settings reach
// the program through Tovrin.ini in the fixture's home folder, which a test must write before the
// run that is to use it.
constexpr const char* kNoServer = "unix:/nonexistent/tovrin/native";

using test::ReadWav;

// One parsed event line. The position and length count UTF-16 units of the input, while the word
// is kept as UTF-8 with its escapes decoded.
struct WordEvent {
  uint64_t ms;
  size_t pos, len;
  std::string word;
};

// Decodes the escapes the program writes; false on anything else.
bool DecodeJsonString(const std::string& body, std::string* out) {
  // Appends to the string it is given without clearing it, so callers pass an empty one. After a
  // false return it holds what was decoded up to the bad escape.
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') { *out += body[i]; continue; }
    // Steps onto the character after the backslash; a backslash that ends the text has none and is
    // refused.
    if (++i >= body.size()) return false;
    switch (body[i]) {
      case '"': *out += '"'; break;
      case '\\': *out += '\\'; break;
      case 'n': *out += '\n'; break;
      case 'r': *out += '\r'; break;
      case 't': *out += '\t'; break;
      case 'b': *out += '\b'; break;
      case 'f': *out += '\f'; break;
      case 'u':
        if (i + 4 >= body.size()) return false;
        *out += static_cast<char>(std::stoi(body.substr(i + 1, 4), nullptr, 16));
        // Leaves i on the last digit; the loop's own step then moves past it.
        i += 4;
        break;
      default: return false;
    }
  }
  return true;
}

// Every line must have exactly the event shape.
std::vector<WordEvent> ParseEvents(const std::string& out) {
  // The word group takes a backslash together with the character after it, so an escaped quote
  // does not end the word.
  static const std::regex kLine(R"re(^\{"ms":(\d+),"pos":(\d+),"len":(\d+),"word":"((?:[^"\\]|\\.)*)"\}$)re");
  std::vector<WordEvent> events;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    // A bad line is recorded as a failure but does not end the parse. Its match is empty, and the
    // next line skips it so that no number is read from an empty group.
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << "not an event line: " << line;
    if (m.empty()) continue;
    WordEvent e{std::stoull(m[1]), std::stoul(m[2]), std::stoul(m[3]), {}};
    EXPECT_TRUE(DecodeJsonString(m[4], &e.word)) << line;
    events.push_back(e);
  }
  return events;
}

// Only these four units count as white space here; a no-break space, for one, does not.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Each event names a stretch of the input that starts a word and holds no
// white space; the word printed is that stretch; times never go back.
void ExpectEventsMatchInput(const std::vector<WordEvent>& events, const std::string& input,
                            const std::vector<std::string>& mustInclude) {
  // Event positions count UTF-16 units, so the input is converted before it is cut; byte offsets
  // would drift after the first non-ASCII character.
  std::u16string text = Utf8ToUtf16(input);
  uint64_t lastMs = 0;
  std::vector<std::string> words;
  for (const WordEvent& e : events) {
    // Keeps the cut below inside the text. ASSERT returns from this helper only, so the calling
    // test still runs on.
    ASSERT_LE(e.pos + e.len, text.size()) << e.word;
    std::u16string stretch = text.substr(e.pos, e.len);
    EXPECT_EQ(e.word, Utf16ToUtf8(stretch));
    EXPECT_TRUE(std::none_of(stretch.begin(), stretch.end(), IsSpace)) << e.word;
    // The unit before the event must not be a letter or digit: in "Hello,  world!" an event at 8
    // follows a space and passes, one at 9 would follow the 'w' and fail.
    EXPECT_TRUE(e.pos == 0 || !std::iswalnum(text[e.pos - 1])) << "mid-word: " << e.word;
    EXPECT_GE(e.ms, lastMs) << e.word;
    lastMs = e.ms;
    words.push_back(e.word);
  }
  // The comparison is exact, so an event for "Hello," with its comma would not count as "Hello". A
  // run without events fails here as well, as long as the list is not empty.
  for (const std::string& w : mustInclude)
    EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << "no event for " << w;
}

// GoogleTest builds a new fixture object for each test, so every test gets its own folders, and
// settings written to home by one never reach another.
class TovrinSayTest : public testing::Test {
 protected:
  ProcessResult Say(const std::vector<std::string>& args, const std::string& input = "",
                    std::map<std::string, std::string> env = {}) {
    // emplace leaves an existing entry alone, so a test that passes its own TOVRIN_HOME would keep
    // it.
    env.emplace("TOVRIN_HOME", home.path());
    return test::RunProcess(TOVRIN_SAY_PATH, args, env, input, scratch.path());
  }

  // The name column of --list-voices: after the mark of the default, up
  // to the two spaces before the language; the heading line left out.
  std::vector<std::string> VoiceNames() {
    ProcessResult r = Say({"--list-voices"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> names;
    std::istringstream lines(r.out);
    std::string heading;
    std::getline(lines, heading);
    EXPECT_TRUE(heading.starts_with("  NAME ")) << heading;
    // The first two columns hold the mark. In "* Voice One  en" the double space is found at 11,
    // so 11 - 2 = 9 characters from column 2 give "Voice One"; single spaces inside a name are
    // kept.
    for (std::string line; std::getline(lines, line);) names.push_back(line.substr(2, line.find("  ", 2) - 2));
    return names;
  }

  test::TempDir home, scratch, work;
};

// Mixes what can upset positions: a double space, CRLF, quotes, a tab, a two-byte letter and an
// emoji that takes two UTF-16 units but four bytes. "Done" therefore starts at unit 50, though at
// byte 53.
const std::string kTricky =
    "Hello,  world!\r\nThe \"quick\" caf\xC3\xA9\ttest \xF0\x9F\x98\x80 goes on. Done";

TEST_F(TovrinSayTest, RendersCdQualityStereoWav) {
  std::string out = work.File("out.wav");
  ProcessResult r = Say({"-o", out, "Hello", "world,", "one", "two", "three."});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::WavContent wav = ReadWav(out);
  ASSERT_TRUE(wav.Opened());
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_GT(wav.Frames(), 44100u);
  // 16-bit samples reach 32767, so a peak above 1000 shows that the file holds sound and not just
  // the right length of silence.
  EXPECT_GT(PeakIn(wav), 1000);
}

TEST_F(TovrinSayTest, RendersCdQualityStereoWavWithoutSoundServer) {
  std::string out = work.File("out.wav");
  // Rendering to a file has to work with a server address that leads nowhere; the same address
  // makes speaking aloud exit with 4 in the table further down.
  ProcessResult r = Say({"-o", out, "No", "server", "here."}, "", {{"PULSE_SERVER", kNoServer}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::WavContent wav = ReadWav(out);
  ASSERT_TRUE(wav.Opened());
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_GT(PeakIn(wav), 1000);
}

TEST_F(TovrinSayTest, RenderedEventsNameWordsOfTheInputAsGiven) {
  ProcessResult r = Say({"--events", "-o", work.File("e.wav"), kTricky});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<WordEvent> events = ParseEvents(r.out);
  ExpectEventsMatchInput(events, kTricky, {"Hello", "world", "quick", "caf\xC3\xA9", "Done"});
  // Times have to advance with the audio: the last word comes more than a second into the text.
  EXPECT_GT(events.back().ms, 1000u);
}

TEST_F(TovrinSayTest, SpokenEventsNameWordsOfStandardInput) {
  // With no -o the text is spoken through the sound server, so this covers the events of live
  // playback and not those of rendering.
  ProcessResult r = Say({"--events", "-f", "-"}, kTricky);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ExpectEventsMatchInput(ParseEvents(r.out), kTricky, {"Hello", "world", "quick", "Done"});
}

TEST_F(TovrinSayTest, FileInputIsReadAsIs) {
  std::string in = work.File("in.txt");
  test::WriteFile(in, kTricky);
  ProcessResult r = Say({"--events", "-f", in, "-o", work.File("f.wav")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Any tidying of the file would show in the positions: with the carriage return dropped, "Done"
  // would be reported at 49, where the input has " Don".
  ExpectEventsMatchInput(ParseEvents(r.out), kTricky, {"Hello", "Done"});
}

TEST_F(TovrinSayTest, ListsVoicesAndTakesAnyOfThemInAnyCase) {
  std::vector<std::string> names = VoiceNames();
  ASSERT_GE(names.size(), 2u);
  std::string upper = names[1];
  // Changes ASCII letters only and leaves any other byte of the name as it is. A name the program
  // does not know would exit with 3.
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  ProcessResult r = Say({"--voice", upper, "-o", work.File("v.wav"), "Hi."});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(TovrinSayTest, StoredVoiceAndRateAreTheDefaults) {
  std::vector<std::string> names = VoiceNames();
  ASSERT_GE(names.size(), 2u);
  const std::string text = "The stored settings decide how this sounds.";
  // One name in two folders: the title tag is the file's name, so the bytes compare whole.
  for (const char* folder : {"a", "b", "c"}) std::filesystem::create_directory(work.File(folder));
  // This run comes before the settings file exists, so its voice and rate come from the options
  // alone. The second run gets the same values from the file alone and must match it byte for
  // byte.
  ASSERT_EQ(Say({"--voice", names.back(), "--rate", "5", "-o", work.File("a/speech.wav"), text}).exitCode, 0);
  test::WriteFile(home.File("Tovrin.ini"), "[Voice]\nName=" + names.back() + "\nRate=5\n");
  ASSERT_EQ(Say({"-o", work.File("b/speech.wav"), text}).exitCode, 0);
  ASSERT_EQ(Say({"--rate", "-10", "-o", work.File("c/speech.wav"), text}).exitCode, 0);
  std::string a = test::ReadFile(work.File("a/speech.wav")), b = test::ReadFile(work.File("b/speech.wav"));
  // Two empty strings would compare equal below, so the first file must be shown to have content.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b) << "the stored voice and rate were not applied";
  // Rate -10 is slower than the stored 5, so the same text must take more frames.
  EXPECT_GT(ReadWav(work.File("c/speech.wav")).Frames(), ReadWav(work.File("b/speech.wav")).Frames())
      << "--rate did not override the stored rate";
}

TEST_F(TovrinSayTest, ShowsProgressWhenRenderingFromATerminal) {
  std::string out = work.File("p.wav");
  std::map<std::string, std::string> env = {{"TOVRIN_HOME", home.path()}};
  // Started directly and not through Say, because the program must find itself on a terminal to
  // draw the bar. The carriage return looked for below is what brings each redraw back to the
  // start of the line.
  test::ProcessResult r = test::RunInTerminal(
      TOVRIN_SAY_PATH, {"-o", out, "Progress is shown on the terminal while this renders."}, env);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("\r["), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] 100%"), std::string::npos) << r.out;
  EXPECT_TRUE(ReadWav(out).Opened());
}

TEST_F(TovrinSayTest, ShowsNoProgressWhenNotOnATerminal) {
  ProcessResult r = Say({"-o", work.File("q.wav"), "No bar here."});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// One SRT cue: its times and its text.
struct SrtCue {
  uint64_t startMs, endMs;
  std::string text;
};

// The argument is the index of the hours group: 1 for the start time, 5 for the end. 00:01:02,345
// becomes ((0 * 60 + 1) * 60 + 2) * 1000 + 345 = 62345.
uint64_t SrtMs(const std::smatch& m, int first) {
  return ((std::stoull(m[first]) * 60 + std::stoull(m[first + 1])) * 60 + std::stoull(m[first + 2])) * 1000 +
         std::stoull(m[first + 3]);
}

// Every cue must have exactly the SubRip shape, numbered from 1.
std::vector<SrtCue> ParseSrt(const std::string& srt) {
  static const std::regex kTimes(R"re(^(\d\d):(\d\d):(\d\d),(\d\d\d) --> (\d\d):(\d\d):(\d\d),(\d\d\d)$)re");
  std::vector<SrtCue> cues;
  std::istringstream lines(srt);
  std::string number, times, text, blank;
  // Each pass takes four lines: number, times, text and blank. The blank one is required after the
  // last cue too.
  while (std::getline(lines, number)) {
    std::smatch m;
    EXPECT_EQ(number, std::to_string(cues.size() + 1));
    EXPECT_TRUE(std::getline(lines, times) && std::regex_match(times, m, kTimes)) << times;
    EXPECT_TRUE(std::getline(lines, text) && !text.empty());
    EXPECT_TRUE(std::getline(lines, blank) && blank.empty()) << blank;
    // Without a times line there is nothing to convert, and the following lines could no longer be
    // matched to their roles, so parsing stops with the cues found so far.
    if (m.empty()) break;
    cues.push_back({SrtMs(m, 1), SrtMs(m, 5), text});
  }
  return cues;
}

// Splits at any white space and keeps punctuation on the words, so texts that differ only in line
// breaks compare equal.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Four sentences and 26 words. The line break inside the second one must not end a cue but turn
// into a space.
const std::string kSentences =
    "The first sentence is short. The second one,\nwith a comma, runs over a line! "
    "Is the third a question? The last sentence ends the text.";

struct AudioTypeCase {
  const char* extension;
  int container;
};

TEST_F(TovrinSayTest, ExtensionDecidesTheTypeAndSubtitlesFollowTheAudio) {
  const AudioTypeCase types[] = {{"wav", SF_FORMAT_WAV}, {"mp3", SF_FORMAT_MPEG}, {"ogg", SF_FORMAT_OGG},
                                 {"flac", SF_FORMAT_FLAC}, {"opus", SF_FORMAT_OGG}};
  // Set by the first row, so WAV has to stay first in the table: the other types are held to its
  // length within 2 percent, which leaves room for what an encoder adds at the ends.
  double wavSeconds = 0;
  for (const AudioTypeCase& type : types) {
    SCOPED_TRACE(type.extension);
    const std::string audio = work.File(std::string("lesson.") + type.extension);
    const std::string srt = work.File(std::string(type.extension) + ".srt");
    const std::string lrc = work.File(std::string(type.extension) + ".lrc");
    ProcessResult r = Say({"-o", audio, "--srt", srt, "--lrc", lrc, kSentences});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const test::WavContent content = ReadWav(audio);
    ASSERT_TRUE(content.Opened());
    // libsndfile packs container and sample encoding into one value; the mask keeps the container.
    // Ogg and Opus files share theirs, hence the same constant in two rows.
    EXPECT_EQ(content.format & SF_FORMAT_TYPEMASK, type.container);
    const double seconds = double(content.Frames()) / content.rate;
    if (wavSeconds == 0) wavSeconds = seconds;
    EXPECT_NEAR(seconds, wavSeconds, wavSeconds * 0.02);

    const std::vector<SrtCue> cues = ParseSrt(test::ReadFile(srt));
    ASSERT_EQ(cues.size(), 4u);
    uint64_t lastMs = 0;
    std::string allText;
    for (const SrtCue& cue : cues) {
      // A cue may start exactly where the one before it ended, but never earlier.
      EXPECT_GE(cue.startMs, lastMs);
      EXPECT_GE(cue.endMs, cue.startMs);
      lastMs = cue.endMs;
      allText += cue.text + " ";
    }
    EXPECT_EQ(WordsOf(allText), WordsOf(kSentences));
    EXPECT_EQ(cues[1].text, "The second one, with a comma, runs over a line!");
    // The last cue has to end with the audio itself, give or take 30 ms.
    EXPECT_NEAR(double(cues.back().endMs), seconds * 1000, 30);
    EXPECT_GT(cues[1].startMs, 1000u);

    const std::string lyrics = test::ReadFile(lrc);
    static const std::regex kLrcLine(R"re(\[(\d\d):(\d\d)\.(\d\d)\](.*))re");
    std::istringstream lines(lyrics);
    std::vector<std::string> texts;
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, kLrcLine)) << line;
      texts.push_back(m[4]);
    }
    // One line for each cue and one more, whose empty text is checked below.
    ASSERT_EQ(texts.size(), cues.size() + 1) << lyrics;
    EXPECT_EQ(texts.front(), cues.front().text);
    EXPECT_EQ(texts.back(), "") << "the last line clears the text at the end";
  }
}

// Words and sentences are kept only for what asks for them; the audio is
// the same whatever is asked.
TEST_F(TovrinSayTest, EventsAndSubtitlesAskedForChangeNoAudio) {
  const std::string plain = work.File("plain.wav"), full = work.File("full.wav");
  // Both runs get the same title because it otherwise comes from the file name, and the bytes
  // would differ for that reason alone.
  ProcessResult a = Say({"-o", plain, "--title", "Lesson", kSentences});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, "");
  ProcessResult b = Say({"-o", full, "--title", "Lesson", "--events", "--srt", work.File("full.srt"), "--lrc",
                         work.File("full.lrc"), kSentences});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(ParseEvents(b.out).size(), WordsOf(kSentences).size());
  EXPECT_EQ(ParseSrt(test::ReadFile(work.File("full.srt"))).size(), 4u);
  const std::string audio = test::ReadFile(plain);
  // 44100 frames of 4 bytes for 3 seconds are 529200 bytes, so the comparison below is between
  // real recordings. It uses EXPECT_TRUE so that a failure does not print them.
  EXPECT_GT(audio.size(), 44100u * 4u * 3u);
  EXPECT_TRUE(audio == test::ReadFile(full)) << "the audio differs";
}

TEST_F(TovrinSayTest, AFolderNamedLikeAnAudioFileIsNotReplaced) {
  const std::string folder = work.File("taken.wav");
  std::filesystem::create_directory(folder);
  ProcessResult r = Say({"-o", folder, "Hi."});
  EXPECT_EQ(r.exitCode, 5) << r.err;
  EXPECT_NE(r.err.find("folder"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Runs tovrin-say through the shell, for limits and redirections.
ProcessResult SayInShell(const std::string& home, const std::string& script) {
  // The program's path travels in the environment, so scripts can write "$SAY" in quotes and need
  // no escaping of their own.
  return test::RunProcess("/bin/sh", {"-c", script}, {{"TOVRIN_HOME", home}, {"SAY", TOVRIN_SAY_PATH}}, "",
                          home);
}

TEST_F(TovrinSayTest, AWriteCutShortByAFileSizeLimitFailsAndLeavesNoFile) {
  for (const char* name : {"cut.wav", "cut.mp3"}) {
    const std::string out = work.File(name);
    // exec puts the program in the shell's place, so the limit applies to it and the exit code is
    // its own. Going over the limit raises SIGXFSZ, which by default ends a process; exit code 5
    // with the error text needs the write to fail instead.
    ProcessResult r = SayInShell(home.path(), "ulimit -f 8; exec \"$SAY\" -o '" + out +
                                                  "' 'This text takes far more than eight kilobytes of audio.'");
    EXPECT_EQ(r.exitCode, 5) << name << ": " << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << out;
  }
  // Looks at the whole folder, as a leftover under another name would escape the check on the
  // output path.
  EXPECT_TRUE(std::filesystem::is_empty(work.path())) << "a temporary file was left";
}

TEST_F(TovrinSayTest, StandardOutputThatCannotBeWrittenIsAFailure) {
  // Every write to /dev/full fails for lack of space. Short texts may sit in a buffer until the
  // program ends, so the failure can first show at the final flush.
  const std::string scripts[] = {
      "exec \"$SAY\" --help > /dev/full",
      "exec \"$SAY\" --version > /dev/full",
      "exec \"$SAY\" --list-voices > /dev/full",
      "exec \"$SAY\" --events -o '" + work.File("e.wav") + "' 'Some words.' > /dev/full",
  };
  for (const std::string& script : scripts) {
    ProcessResult r = SayInShell(home.path(), script);
    EXPECT_EQ(r.exitCode, 5) << script << ": " << r.err;
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
}

// A server that dies while tovrin-say speaks: it stops and exits 4 with the reason.
TEST_F(TovrinSayTest, ASoundServerKilledMidTextExitsWithTheReason) {
  test::PulseTestDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.Start(&error)) << error;
  // Kills the server as soon as tovrin-say's stream plays on it.
  std::thread killer([&] {
    // pactl prints one line for each playing stream, and grep succeeds as soon as there is one.
    const std::string probe = "PULSE_SERVER=" + daemon.Server() + " pactl list short sink-inputs 2>/dev/null | grep -q .";
    // At most 400 waits of 25 ms, ten seconds plus the time of the probes; after that the server
    // is killed even if no stream was seen, so the thread always ends.
    for (int i = 0; i < 400 && std::system(probe.c_str()) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    daemon.Kill();
  });
  std::string text;
  // 400 words, long enough that speech is still going on when the server dies.
  for (int i = 0; i < 40; ++i) text += "The keeper climbed the stairs and lit the lamp again. ";
  ProcessResult r = Say({text}, "", {{"PULSE_SERVER", daemon.Server()}});
  // Joined before any check: the thread uses the daemon by reference, and destroying a thread that
  // was not joined would end the whole test program.
  killer.join();
  EXPECT_EQ(r.exitCode, 4) << r.err;
  EXPECT_NE(r.err.find("the sound output was lost"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("was lost while playing"), std::string::npos) << r.err;
}

// One failing command line: the code it must exit with and a piece of text its message must
// contain.
struct ExitCase {
  const char* name;
  std::vector<std::string> args;
  bool noServer;
  int exitCode;
  const char* message;
};

// The codes by cause: 2 for a command line that cannot be used, including no text and an unknown
// audio extension, 3 for the voice, 4 for the sound server, 5 for the output and 6 for the input.
const ExitCase kExitCases[] = {
    {"UnknownVoice", {"--voice", "No Such Voice", "-o", "/tmp/unused-tovrin.wav", "Hi"}, false, 3, "No Such Voice"},
    {"BadRate", {"--rate", "99", "Hi"}, false, 2, "--rate"},
    {"NoText", {}, false, 2, "no text"},
    {"UnknownOption", {"--loud", "Hi"}, false, 2, "--loud"},
    {"NoSoundServer", {"Hi"}, true, 4, "sound server"},
    {"UnwritableOutput", {"-o", "/nonexistent/folder/x.wav", "Hi"}, false, 5, "/nonexistent/folder/x.wav"},
    {"UnknownAudioType", {"-o", "/tmp/unused-tovrin.aac", "Hi"}, false, 2, ".aac"},
    {"UnreadableInput", {"-f", "/nonexistent/in.txt"}, false, 6, "/nonexistent/in.txt"},
};

class TovrinSayExitTest : public TovrinSayTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(TovrinSayExitTest, FailsWithItsOwnCodeAndAClearMessage) {
  const ExitCase& c = GetParam();
  std::map<std::string, std::string> env;
  if (c.noServer) env.emplace("PULSE_SERVER", kNoServer);
  ProcessResult r = Say(c.args, "", env);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // The reason belongs on the error stream; standard output must stay empty so that a script never
  // takes a message for events.
  EXPECT_TRUE(r.out.empty()) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Table, TovrinSayExitTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });


// Practice for listening on the go: each sentence twice, a silence as long
// as the reading after each, one subtitle per reading.
TEST_F(TovrinSayTest, PracticeReadsEachSentenceTwiceWithSilencesAndSubtitlesEachReading) {
  const std::string text = "The first line is here.\nThe second line is there.\nThe third line is last.";
  ProcessResult once = Say({"-o", work.File("once.wav"), text});
  ASSERT_EQ(once.exitCode, 0) << once.err;
  const std::string srt = work.File("practice.srt");
  ProcessResult r = Say({"--repeat", "2", "--gap", "100", "-o", work.File("practice.wav"), "--srt", srt, text});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const test::WavContent single = ReadWav(work.File("once.wav"));
  const test::WavContent practice = ReadWav(work.File("practice.wav"));
  ASSERT_TRUE(single.Opened() && practice.Opened());
  // Each sentence is read twice and each reading is followed by its own length in silence, so the
  // file should be about 2 * (1 + 1) = 4 times as long. The margin allows for pauses that differ
  // between the two runs.
  const double ratio = double(practice.Frames()) / double(single.Frames());
  EXPECT_GT(ratio, 3.5);
  EXPECT_LT(ratio, 4.5);

  const std::vector<SrtCue> cues = ParseSrt(test::ReadFile(srt));
  const std::vector<std::string> expected = {
      "The first line is here.",  "The first line is here.", "The second line is there.",
      "The second line is there.", "The third line is last.", "The third line is last."};
  ASSERT_EQ(cues.size(), expected.size());
  for (size_t i = 0; i < cues.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cues[i].text, expected[i]);
    EXPECT_GT(cues[i].endMs, cues[i].startMs);
    // The silence after a reading is as long as the reading, and silent.
    const uint64_t reading = cues[i].endMs - cues[i].startMs;
    // After the last cue the silence runs to the end of the file, so the file's length in
    // milliseconds stands in for the next start: 441000 frames at 44100 give 10000.
    const uint64_t next = i + 1 < cues.size() ? cues[i + 1].startMs : practice.Frames() * 1000 / practice.rate;
    EXPECT_NEAR(double(next - cues[i].endMs), double(reading), 2.0);
    // Starts one millisecond late because cue times are whole milliseconds, and the end of the
    // speech may lie just past the printed time.
    const size_t from = (cues[i].endMs + 1) * practice.rate / 1000, to = next * practice.rate / 1000;
    EXPECT_EQ(test::PeakIn(practice, from, to), 0);
    EXPECT_GT(test::PeakIn(practice, cues[i].startMs * practice.rate / 1000,
                           cues[i].endMs * practice.rate / 1000), 1000);
  }
}

// The value not given comes from the window's settings.
TEST_F(TovrinSayTest, PracticeWithoutGapRepeatsBackToBack) {
  // The two settings test opposite things: Gap=0 has to be taken up, as no --gap is given, while
  // Repeat=5 has to give way to the 3 on the command line.
  test::WriteFile(home.File("Tovrin.ini"), "[Learn]\nGap=0\nRepeat=5\n");
  const std::string srt = work.File("three.srt");
  ProcessResult r = Say({"--repeat=3", "-o", work.File("three.mp3"), "--srt", srt, "Say it again."});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<SrtCue> cues = ParseSrt(test::ReadFile(srt));
  ASSERT_EQ(cues.size(), 3u);
  for (size_t i = 1; i < cues.size(); ++i) {
    EXPECT_EQ(cues[i].text, "Say it again.");
    // With no gap the times must be equal, not just close.
    EXPECT_EQ(cues[i].startMs, cues[i - 1].endMs);
  }
}

// Slow first, normal after: each reading of a sentence at its own rate, and
// the voice back at its own rate afterwards.
TEST_F(TovrinSayTest, PracticeReadsEachRepetitionAtItsOwnRate) {
  const std::string text = "The children played outside until the sun went down.";
  struct Run {
    std::vector<std::string> rateArgs;
    std::vector<uint64_t> readingMs;
  };
  // The first run gives only the rates, and their number alone must make two readings. The second
  // gives both options with the rates reversed, and the third has no rates and serves as the
  // yardstick.
  std::vector<Run> runs = {{{"--repeat-rates", "-3,0"}, {}}, {{"--repeat=2", "--repeat-rates=0,-3"}, {}},
                           {{"--repeat", "2"}, {}}};
  for (Run& run : runs) {
    // All runs write to the same names, so the cues have to be read before the next run replaces
    // them.
    const std::string srt = work.File("rates.srt");
    std::vector<std::string> args = run.rateArgs;
    for (const std::string& a : {std::string("--gap"), std::string("0"), std::string("-o"), work.File("rates.wav"),
                                 std::string("--srt"), srt, text})
      args.push_back(a);
    ProcessResult r = Say(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<SrtCue> cues = ParseSrt(test::ReadFile(srt));
    ASSERT_EQ(cues.size(), 2u);
    for (const SrtCue& cue : cues) run.readingMs.push_back(cue.endMs - cue.startMs);
  }
  // -3 then 0: the first reading is the longer, by more than a tenth.
  EXPECT_GT(double(runs[0].readingMs[0]), 1.1 * double(runs[0].readingMs[1]));
  // The reversed order must turn the result around, which rules out a first reading that is longer
  // for some other reason.
  EXPECT_LT(double(runs[1].readingMs[0]) * 1.1, double(runs[1].readingMs[1]));
  // At rate 0 a reading lasts as long as one of the voice's own rate (0 here).
  EXPECT_NEAR(double(runs[0].readingMs[1]), double(runs[2].readingMs[0]), 50.0);
  EXPECT_NEAR(double(runs[2].readingMs[0]), double(runs[2].readingMs[1]), 50.0);
}

}  // namespace
}  // namespace tovrin
