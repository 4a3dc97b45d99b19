/*
 * Checks reading and writing of INI settings against real files in a temporary folder. Most tests
 * follow one path: put down known bytes, call a reader or writer, then compare both the value read
 * back and the raw text of the file. The parameterized groups cover integer parsing, edits in
 * place, round trips, the voice name limit and file ownership. Failure tests also require that the
 * old content stays. Two tests depend on process state: one lowers the file-size limit for a
 * single write, and the ownership cases are skipped unless run as root.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "core/text_codec.h"
#include "as_user.h"
#include "settings/settings_file.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::AnswerAs;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". The text searched for must not be empty.
int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Names come in the order the directory gives them, which is unspecified, so compare the whole
// list just where a single file is expected.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

// The defaults vary from call to call, so a fixed fallback inside the store would fail here.
// ReadVoiceName takes no default and answers with an empty string.
TEST(SettingsStore, MissingFileReadsAsTheCallersDefaults) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  EXPECT_EQ(GetProfileInt(ini, "voice", "Rate", 0), 0);
  EXPECT_EQ(GetProfileInt(ini, "voice", "Volume", 100), 100);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorSentence", 1), 1);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 0);
  EXPECT_EQ(GetProfileString(ini, "Voice", "Name", "none"), "none");
  EXPECT_EQ(ReadVoiceName(ini), "");
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(ini));
}

// ColorWord is asked for with default 0 but stored as 1, which shows that the file was read and
// the other two answers really are fallbacks.
TEST(SettingsStore, MissingSectionOrKeyReadsAsDefault) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Set]\nColorWord=1\n");
  EXPECT_EQ(GetProfileInt(ini, "voice", "Volume", 100), 100);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorSentence", 1), 1);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 1);
}

// The reads ask for "voice" while the file holds "[Voice]", so section names must match without
// regard to case. Each integer default differs from the value written, so a write that was lost
// could not pass unnoticed.
TEST(SettingsStore, WritersCreateTheFileAndEveryValueReadsBack) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteVoiceName(ini, "English (America)");
  WriteRate(ini, -7);
  WriteVolume(ini, 35);
  WriteColorSentence(ini, 0);
  WriteColorWord(ini, 1);
  EXPECT_EQ(ReadVoiceName(ini), "English (America)");
  EXPECT_EQ(GetProfileInt(ini, "voice", "Rate", 0), -7);
  EXPECT_EQ(GetProfileInt(ini, "voice", "Volume", 100), 35);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorSentence", 1), 0);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 1);
  const std::string text = ReadFile(ini);
  // Several writers share a section, and each must find the existing header instead of adding
  // another one.
  EXPECT_EQ(CountOf(text, "[Voice]"), 1);
  EXPECT_EQ(CountOf(text, "[Set]"), 1);
  EXPECT_NE(text.find("Rate=-7"), std::string::npos);
}

// Writing the same key twice must leave one line: the second write finds the key and replaces its
// value.
TEST(SettingsStore, HintFlagIsWrittenAsTextAndReadAsInteger) {
  TempDir dir;
  const std::string app = dir.File("TovrinApp.ini");
  EXPECT_EQ(GetProfileInt(app, "Prompt", "MRead", 0), 0);
  EXPECT_TRUE(WriteProfileString(app, "Prompt", "MRead", "1"));
  EXPECT_EQ(GetProfileInt(app, "Prompt", "MRead", 0), 1);
  EXPECT_TRUE(WriteProfileString(app, "Prompt", "MRead", "1"));
  EXPECT_EQ(CountOf(ReadFile(app), "MRead"), 1);
}

// The file is changed behind the store's back between two reads, so a cache of earlier content
// would fail here.
TEST(SettingsStore, EveryReadSeesTheFileAsItIsNow) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Set]\nColorWord=1\n");
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 1);
  WriteFile(ini, "[Set]\nColorWord=0\n");
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 0);
  WriteColorWord(ini, 1);
  EXPECT_EQ(GetProfileInt(ini, "Set", "ColorWord", 0), 1);
}

// stored is put straight after "Rate=", so leading blanks and tabs in it reach the parser.
struct IntCase {
  const char* name;
  const char* stored;
  int expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

class ProfileInt : public testing::TestWithParam<IntCase> {};

// The default 42 is expected in no row: once the key exists, text that is no number reads as 0,
// and the default is left for a missing key.
TEST_P(ProfileInt, ReadsLikeThePlatformsIntegerReader) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, std::string("[voice]\nRate=") + GetParam().stored + "\n");
  EXPECT_EQ(GetProfileInt(ini, "Voice", "Rate", 42), GetParam().expected);
}

// Parsing takes blanks, one sign and then digits up to the first other character: "3.9" gives 3,
// "0x10" stops at x and gives 0, and "+-1" gives 0 because a second sign is no digit. Numbers
// outside the range of int stop at its ends instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileInt,
    testing::Values(IntCase{"plain", "15", 15}, IntCase{"negative", "-3", -3},
                    IntCase{"spaceAndPlus", " +7", 7}, IntCase{"tabAndMinus", "\t-4 ", -4},
                    IntCase{"trailingLetters", "12abc", 12}, IntCase{"letters", "abc", 0},
                    IntCase{"hex", "0x10", 0}, IntCase{"empty", "", 0},
                    IntCase{"doubleSign", "+-1", 0}, IntCase{"decimalPoint", "3.9", 3},
                    IntCase{"tooLarge", "99999999999", INT_MAX},
                    IntCase{"tooSmall", "-99999999999", INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// before and after are std::string because some rows hold zero bytes, which would end a C string
// early.
struct EditCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class InPlaceEdit : public testing::TestWithParam<EditCase> {};

// Only the value written changes; every other byte of the file stays.
TEST_P(InPlaceEdit, ChangesOnlyTheKeyWritten) {
  // Comparing the whole file catches damage that reading the value back would miss, such as
  // changed line ends or lost junk lines. The "?" default is no row's value, so a key that cannot
  // be found fails as well.
  const EditCase& c = GetParam();
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, c.before);
  ASSERT_TRUE(WriteProfileString(ini, c.section, c.key, c.value));
  EXPECT_EQ(ReadFile(ini), c.after);
  EXPECT_EQ(GetProfileString(ini, c.section, c.key, "?"), c.value);
}

using namespace std::string_literals;

// An existing key keeps its spelling and the spacing round "=", but a comment after its value goes
// with the old value. A new key follows the last key of its section, before the blank line, with
// the file's own line ends. A new section gets a blank line before it unless the file is empty,
// and goes in front of a tail that starts with a zero byte. Of duplicate keys the last is changed,
// since that is the one read. The s suffix keeps bytes after a zero in the literals.
INSTANTIATE_TEST_SUITE_P(
    Files, InPlaceEdit,
    testing::Values(
        EditCase{"lowerCaseSection", "[voice]\nRate=-3\n", "Voice", "Rate", "5",
                 "[voice]\nRate=5\n"},
        EditCase{"lowerCaseKey", "[Voice]\nrate=-3\nVolume=80\n", "Voice", "Rate", "2",
                 "[Voice]\nrate=2\nVolume=80\n"},
        EditCase{"windowsLineEnds", "[voice]\r\nName=Lili\r\nRate=-3\r\n\r\n[Set]\r\nColorWord=1\r\n",
                 "Voice", "Rate", "4",
                 "[voice]\r\nName=Lili\r\nRate=4\r\n\r\n[Set]\r\nColorWord=1\r\n"},
        EditCase{"commentsAndSpacing",
                 "; chosen in the settings dialog\n[ Voice ]\nRate = -3   ; slow\n# end\n", "voice",
                 "rate", "1", "; chosen in the settings dialog\n[ Voice ]\nRate = 1\n# end\n"},
        EditCase{"newKeyInWindowsFile", "[Voice]\r\nName=Lili\r\n\r\n[Set]\r\nColorWord=1\r\n",
                 "Voice", "Volume", "60",
                 "[Voice]\r\nName=Lili\r\nVolume=60\r\n\r\n[Set]\r\nColorWord=1\r\n"},
        EditCase{"newSectionAfterLastLineWithoutBreak", "[Voice]\r\nName=Lili", "Set",
                 "ColorWord", "1", "[Voice]\r\nName=Lili\r\n\r\n[Set]\r\nColorWord=1\r\n"},
        EditCase{"junkLinesKept", "garbage line\n[Voice]\nnot a key\nRate=1\n=novalue\n[broken\n",
                 "Voice", "Rate", "-2",
                 "garbage line\n[Voice]\nnot a key\nRate=-2\n=novalue\n[broken\n"},
        EditCase{"binaryTailKept", "[Voice]\nRate=1\n\x01\xff\xfe"s + "\0\0junk=1\n[Set]\n"s,
                 "Voice", "Rate", "3", "[Voice]\nRate=3\n\x01\xff\xfe"s + "\0\0junk=1\n[Set]\n"s},
        EditCase{"newSectionBeforeBinaryTail", "[Voice]\nRate=1\n"s + "\0\xff"s, "Set",
                 "ColorWord", "0", "[Voice]\nRate=1\n\n[Set]\nColorWord=0\n"s + "\0\xff"s},
        EditCase{"duplicateKeyLastOneWins", "[Voice]\nRate=1\nRate=2\n", "Voice", "Rate", "9",
                 "[Voice]\nRate=1\nRate=9\n"},
        EditCase{"byteOrderMark", "\xEF\xBB\xBF[Voice]\r\nRate=1\r\n", "Voice", "Rate", "6",
                 "\xEF\xBB\xBF[Voice]\r\nRate=6\r\n"},
        EditCase{"newKeyInEmptySection", "[Voice]\n[Set]\nColorWord=1\n", "voice", "Name",
                 "Lili", "[Voice]\nName=Lili\n[Set]\nColorWord=1\n"},
        EditCase{"emptyFile", "", "Prompt", "MRead", "1", "[Prompt]\nMRead=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class ValueRoundTrip : public testing::TestWithParam<const char*> {};

// Rate is written first so that the name write has a neighbour to damage; its value must still be
// 3 afterwards.
TEST_P(ValueRoundTrip, WrittenValueReadsBackUnchanged) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteRate(ini, 3);
  WriteVoiceName(ini, GetParam());
  EXPECT_EQ(ReadVoiceName(ini), GetParam());
  EXPECT_EQ(GetProfileInt(ini, "voice", "Rate", 0), 3);
}

// These values hold characters that mean something elsewhere in an INI file. After the first "="
// they are plain text, so "a=b=c" comes back whole and the semicolon after a blank starts no
// comment in a written value.
INSTANTIATE_TEST_SUITE_P(Names, ValueRoundTrip,
                         testing::Values("Microsoft Huihui Desktop - Chinese (Simplified)",
                                         "a=b=c", "中文语音 慧慧", "100% \"quoted\" ; not a comment",
                                         "[not a section]", "back\\slash"));

// The bytes are code page 936, not UTF-8, so the reader has to recognise the encoding and convert
// it before returning the name.
TEST(SettingsStore, CodePage936ValueReadsAsUtf8) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  const std::string name = "中文语音";
  WriteFile(ini, "[Voice]\r\nName=" + Utf8ToCp936(name).value() + "\r\n");
  EXPECT_EQ(ReadVoiceName(ini), name);
}

// expectedBytes is how much of stored must survive, counted in bytes and not in characters.
struct CutCase {
  const char* name;
  std::string stored;
  size_t expectedBytes;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class VoiceNameLimit : public testing::TestWithParam<CutCase> {};

// The result must be an exact prefix of the stored name and valid UTF-8. The test sees the round
// trip alone, so it does not fix whether writing or reading does the cutting.
TEST_P(VoiceNameLimit, LongNamesAreCutAtACharacterBoundary) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteVoiceName(ini, GetParam().stored);
  const std::string read = ReadVoiceName(ini);
  EXPECT_EQ(read, GetParam().stored.substr(0, GetParam().expectedBytes));
  EXPECT_TRUE(IsValidUtf8(read));
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The limit is 1022 bytes, and the Chinese character takes 3. 340 of them fill 1020 bytes and one
// more would need 1023, so the cut falls at 1020. With one or two ASCII letters in front, the same
// 340 characters end at 1021 and 1022, which covers each position of the limit within a character.
INSTANTIATE_TEST_SUITE_P(
    Names, VoiceNameLimit,
    testing::Values(CutCase{"asciiAtLimit", std::string(1022, 'v'), 1022},
                    CutCase{"asciiOverLimit", std::string(1500, 'v'), 1022},
                    CutCase{"chineseOverLimit", Repeat("语", 400), 1020},
                    CutCase{"chineseShiftedByOne", "a" + Repeat("语", 400), 1021},
                    CutCase{"chineseShiftedByTwo", "ab" + Repeat("语", 400), 1022}),
    [](const auto& info) { return std::string(info.param.name); });

// A line break in a value would start new lines, "=" in a key would end the key early, and "]" in
// a section name would close the header early. Each is refused before the file changes.
TEST(SettingsStore, ValueThatWouldAddLinesIsRefused) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Voice]\nName=Lili\n");
  EXPECT_FALSE(WriteProfileString(ini, "Voice", "Name", "x\n[Set]\nColorWord=1"));
  EXPECT_FALSE(WriteProfileString(ini, "Voice", "Na=me", "x"));
  EXPECT_FALSE(WriteProfileString(ini, "Vo]ice", "Name", "x"));
  EXPECT_EQ(ReadFile(ini), "[Voice]\nName=Lili\n");
}

TEST(SettingsStore, FailedWriteLeavesOldFileAndNoLeftovers) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  const std::string old = "[Voice]\r\nName=Lili\r\nRate=2\r\n";
  WriteFile(ini, old);
  // A file-size limit stands in for a full disk: the new file cannot be written.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that the store can report.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 64 bytes hold the old file but not one with a 200-letter name. Lowering just the soft limit
  // lets an unprivileged process raise it again.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteProfileString(ini, "Voice", "Name", std::string(200, 'n'));
  // The limit and the signal handler go back before any expectation runs, so that the test
  // program's own output files are not held to 64 bytes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(ini), old);
  // A temporary file left by the failed write would show up as a second name.
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Tovrin.ini"});
}

// A directory stands where the settings file should be. Writing must answer false and leave the
// directory and its content, and reading falls back to the caller's default, here 8. A path in a
// folder that does not exist is refused too.
TEST(SettingsStore, PathThatIsNoRegularFileIsNotReplaced) {
  TempDir dir;
  const std::string folder = dir.File("Tovrin.ini");
  std::filesystem::create_directory(folder);
  WriteFile(folder + "/inside", "x");
  EXPECT_FALSE(WriteProfileString(folder, "Voice", "Rate", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ReadFile(folder + "/inside"), "x");
  EXPECT_FALSE(WriteProfileString(dir.File("missing/Tovrin.ini"), "Voice", "Rate", "1"));
  EXPECT_EQ(GetProfileInt(folder, "Voice", "Rate", 8), 8);
}

// Writing may put a new file in place of the old one, which would otherwise take its mode from the
// umask. 0640 differs from the usual 0644, so a lost mode is likely to show.
TEST(SettingsStore, ReplacementKeepsThePermissions) {
  TempDir dir;
  const std::string ini = dir.File("Tovrin.ini");
  WriteFile(ini, "[Voice]\nRate=1\n");
  ASSERT_EQ(chmod(ini.c_str(), 0640), 0);
  WriteRate(ini, 2);
  struct stat st;
  ASSERT_EQ(stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(GetProfileInt(ini, "voice", "Rate", 0), 2);
}

// Renaming a new file over the link's path would turn the link into a plain file and leave the
// real one stale. Both halves are checked: the link is still a link, and its target holds the new
// value.
TEST(SettingsStore, LinkedFileIsWrittenThroughTheLink) {
  TempDir dir;
  const std::string real = dir.File("kept-elsewhere.ini");
  const std::string link = dir.File("Tovrin.ini");
  WriteFile(real, "[Voice]\nRate=1\n");
  std::filesystem::create_symlink(real, link);
  WriteRate(link, -5);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "[Voice]\nRate=-5\n");
}

// ---- Owner and mode of a replaced file ----------------------------------------
// Tests run as root here; other users are plain uids with no account.
constexpr uid_t kUser = 4242;
// Differs from kUser so that a row can give a file an owner who is not the writer.
constexpr uid_t kOtherUser = 4243;

// Starting state of the file, who writes and through which path, and whether the replacement must
// succeed. Owner, group and mode are also the expected end state, in both outcomes.
struct OwnerCase {
  const char* name;
  uid_t fileOwner;
  gid_t fileGroup;
  mode_t mode;
  bool throughLink;
  uid_t writer;  // 0: root
  bool replaced;
};

// The last row is the subtle one: mode 0660 lets the group write, but a plain user cannot give a
// new file to another owner. The replacement would change the owner, so it must be refused
// although the mode alone would allow writing.
const OwnerCase kOwnerCases[] = {
    {"RootThroughALinkKeepsTheUsersOwnerAndMode", kUser, kUser, 0600, true, 0, true},
    {"RootKeepsAGroupReadableMode", kUser, kOtherUser, 0640, false, 0, true},
    {"UserRewritesTheirOwnFile", kUser, kUser, 0640, true, kUser, true},
    {"UserWithoutWritePermissionIsRefused", 0, 0, 0644, false, kUser, false},
    {"UserWhoCannotKeepTheOwnerIsRefused", kOtherUser, kUser, 0660, true, kUser, false},
};

class ReplacedFileOwner : public testing::TestWithParam<OwnerCase> {};

TEST_P(ReplacedFileOwner, KeepsOwnerAndModeOrAnswersFalse) {
  const OwnerCase& c = GetParam();
  // Changing a file's owner needs root, so without it the starting state cannot be built.
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand files to other users";
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // every test user may make files here
  const std::string real = dir.File("kept-elsewhere.ini");
  const std::string old = "[Voice]\nRate=1\n";
  WriteFile(real, old);
  ASSERT_EQ(chown(real.c_str(), c.fileOwner, c.fileGroup), 0);
  ASSERT_EQ(chmod(real.c_str(), c.mode), 0);
  std::string path = real;
  if (c.throughLink) {
    path = dir.File("Tovrin.ini");
    std::filesystem::create_symlink(real, path);
  }
  // path is captured by reference and is final by now: the link where the case asks for one,
  // otherwise the real file.
  const auto replace = [&] { return ReplaceSettingsFile(path, "[Voice]\nRate=2\n"); };
  // Root's cases run directly in this process, the others through AnswerAs with the writer's uid.
  EXPECT_EQ(c.writer == 0 ? replace() : AnswerAs(c.writer, replace), c.replaced);
  struct stat st;
  // Looks at the real file, not at path, so that a link replaced by a new file cannot hide an
  // unchanged target.
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, c.fileOwner);
  EXPECT_EQ(st.st_gid, c.fileGroup);
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(ReadFile(real), c.replaced ? "[Voice]\nRate=2\n" : old);
  if (c.throughLink) {
    EXPECT_TRUE(std::filesystem::is_symlink(path));
  }
  // A link counts as a file of its own, hence two names with it and one without.
  EXPECT_EQ(FilesIn(dir.path()).size(), c.throughLink ? 2u : 1u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedFileOwner, testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
