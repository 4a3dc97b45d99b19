// Files written for the user: a link at the path is replaced and what it
// points to stays as it was; a regular file keeps its mode; a folder or a
// file we may not write is refused with nothing changed; and two paths are
// known to name one file however they are spelled.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "temp_dir.h"
#include "tovrin/speech_runtime.h"
#include "tovrin/user_files.h"

namespace tovrin::speech {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Looks at the entry itself and does not follow it, so it tells a link from a regular file with
// the same content.
bool IsLink(const std::string& path) { return std::filesystem::is_symlink(path); }

// Counts the entries with ".part-" in their name. Zero after a write, or after a refusal, shows
// that no unfinished file was left in the folder.
size_t TempFilesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename().string().find(".part-") != std::string::npos;
  return n;
}

TEST(UserFilesTest, ALinkIsReplacedAndItsTargetKept) {
  TempDir dir;
  const std::string theirs = dir.File("theirs.txt"), link = dir.File("talk.srt");
  WriteFile(theirs, "their file");
  ASSERT_EQ(::symlink(theirs.c_str(), link.c_str()), 0);
  std::string reason;
  ASSERT_TRUE(WriteUserFile(link, "subtitles", &reason)) << reason;
  EXPECT_FALSE(IsLink(link));
  EXPECT_EQ(ReadFile(link), "subtitles");
  // Writing through the link would have changed this file, so both contents are checked.
  EXPECT_EQ(ReadFile(theirs), "their file");
  EXPECT_EQ(TempFilesIn(dir.path()), 0u);
}

TEST(UserFilesTest, ALinkToAFileWeMayNotWriteIsStillReplaced) {
  TempDir dir;
  const std::string theirs = dir.File("theirs.txt"), link = dir.File("talk.lrc");
  WriteFile(theirs, "their file");
  // The target is read-only, yet the write must succeed: replacing a link changes the folder's
  // entry, and the target's mode has no say in that.
  ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
  ASSERT_EQ(::symlink(theirs.c_str(), link.c_str()), 0);
  std::string reason;
  EXPECT_TRUE(WriteUserFile(link, "lyrics", &reason)) << reason;
  EXPECT_EQ(ReadFile(theirs), "their file");
}

TEST(UserFilesTest, AnAudioFileReplacesALinkToAFileWeMayNotWrite) {
  TempDir dir;
  const std::string theirs = dir.File("theirs.wav"), link = dir.File("talk.wav");
  WriteFile(theirs, "their file");
  // The same rule as for text files, here through the stream that writes audio, which has its own
  // way of creating the file.
  ASSERT_EQ(::chmod(theirs.c_str(), 0400), 0);
  ASSERT_EQ(::symlink(theirs.c_str(), link.c_str()), 0);
  std::shared_ptr<ISpStream> stream;
  ASSERT_EQ(CreateFileStream(&stream, AudioFileType::Wav), S_OK);
  const WAVEFORMATEX format = CdQualityStereoFormat();
  ASSERT_EQ(stream->BindToFile(link, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, 0), S_OK)
      << ResultMessage(SPERR_FILE_CREATE_FAILED);
  // Eight samples make four stereo frames, or 16 bytes. Together with the usual 44-byte WAV header
  // the file is larger than the 44 checked below, so audio data did reach it.
  const int16_t frames[8] = {};
  ASSERT_EQ(stream->Write(frames, sizeof frames, nullptr), S_OK);
  ASSERT_EQ(stream->Close(), S_OK);
  EXPECT_FALSE(IsLink(link));
  EXPECT_GT(std::filesystem::file_size(link), 44u);
  EXPECT_EQ(ReadFile(theirs), "their file");
  struct stat st;
  ASSERT_EQ(::stat(link.c_str(), &st), 0);
  // The path is a regular file by now, so stat gives the new file's own mode. A mode copied
  // through the old link would be 0400.
  EXPECT_NE(st.st_mode & 07777, 0400u) << "the link's target's mode is not the new file's";
}

TEST(UserFilesTest, AReplacedFileKeepsItsMode) {
  TempDir dir;
  const std::string path = dir.File("talk.srt");
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string reason;
  ASSERT_TRUE(WriteUserFile(path, "new", &reason)) << reason;
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission bits, so the comparison is with the
  // mode set above.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(path), "new");
}

TEST(UserFilesTest, AFolderIsRefusedAndNothingChanges) {
  TempDir dir;
  const std::string folder = dir.File("talk.srt");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  std::string reason;
  EXPECT_FALSE(WriteUserFile(folder, "x", &reason));
  // The reason text is part of the contract, so a change of its wording has to be made here too.
  EXPECT_EQ(reason, "it is a folder");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(TempFilesIn(dir.path()), 0u);
}

TEST(UserFilesTest, AFolderThatIsNotThereIsRefused) {
  TempDir dir;
  std::string reason;
  EXPECT_FALSE(WriteUserFile(dir.File("gone/talk.srt"), "x", &reason));
  // The parent folder is missing and must not be created; the reason is the system's own English
  // text for that error.
  EXPECT_EQ(reason, "No such file or directory");
}

TEST(UserFilesTest, SpellingsAndLinksOfOneFileAreTheSameFile) {
  TempDir dir;
  const std::string a = dir.File("a.wav");
  WriteFile(a, "audio");
  // The "sub/.." spellings pass through this folder, so it has to exist for the system to resolve
  // them.
  std::filesystem::create_directory(dir.File("sub"));
  // A link inside the folder that leads back to the same folder, so "again/a.wav" reaches the file
  // through a linked parent.
  ASSERT_EQ(::symlink(dir.path().c_str(), dir.File("again").c_str()), 0);
  ASSERT_EQ(::symlink(a.c_str(), dir.File("link.wav").c_str()), 0);
  // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
  // is not enough: the files' identity must be compared.
  ASSERT_EQ(::link(a.c_str(), dir.File("hard.wav").c_str()), 0);
  struct Case {
    const char* name;
    std::string other;
    bool same;
  } cases[] = {
      {"itself", a, true},
      {"dot_folder", dir.path() + "/./a.wav", true},
      {"up_and_back", dir.File("sub/../a.wav"), true},
      {"linked_folder", dir.File("again/a.wav"), true},
      {"link_to_it", dir.File("link.wav"), true},
      {"hard_link", dir.File("hard.wav"), true},
      {"another_name", dir.File("b.wav"), false},
      {"another_folder", dir.File("sub/a.wav"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SameFile(a, c.other), c.same);
  }
  // Not yet existing: the same entry is still the same file.
  EXPECT_TRUE(SameFile(dir.File("new.srt"), dir.File("sub/../new.srt")));
}

TEST(UserFilesTest, TheFirstClashOfOutputsOrOfAnOutputWithAnInputIsFound) {
  TempDir dir;
  const std::string in = dir.File("in.txt");
  WriteFile(in, "text");
  using Pair = std::pair<size_t, size_t>;
  // The number after the list says how many of its first entries are outputs; the rest are inputs.
  // The result holds the two positions in the whole list, lower one first.
  EXPECT_EQ(FindSameFile({dir.File("z.wav"), dir.File("z.wav"), ""}, 3), Pair(0, 1));
  EXPECT_EQ(FindSameFile({dir.File("y.wav"), dir.File("a"), dir.File("a")}, 3), Pair(1, 2));
  // Entries 0 to 2 are outputs and entry 3 is an input, so the clash between an output and an
  // input is reported as (2, 3).
  EXPECT_EQ(FindSameFile({dir.File("x.wav"), "", in, in}, 3), Pair(2, 3));
  EXPECT_EQ(FindSameFile({dir.File("x.wav"), dir.File("x.srt"), dir.File("x.lrc"), in}, 3), std::nullopt);
  // Only entry 0 is an output here. Entries 1 and 2 name the same file, but both are only read, so
  // this is no clash.
  EXPECT_EQ(FindSameFile({dir.File("x.wav"), in, in}, 1), std::nullopt) << "two inputs may be one file";
}

}  // namespace
}  // namespace tovrin::speech
