// A settings file far larger than settings is neither read nor replaced,
// and says why; one within the limit is read as before.
#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Gives exactly the asked number of bytes. The loop stops at or past the size, so resize cuts the
// last junk line and the padding character is not used. The Voice section stands first and
// survives the cut for sizes beyond the short header.
std::string IniOf(size_t bytes) {
  std::string text = "[Voice]\nName=Stored\n[Junk]\n";
  for (size_t i = 0; text.size() < bytes; ++i) text += "k" + std::to_string(i) + "=v\n";
  text.resize(bytes, '\n');
  return text;
}

// The limit itself is inclusive: a file of exactly kLargestSettingsFile bytes still gives its
// stored name.
TEST(SettingsSizeTest, AFileAtTheLimitIsRead) {
  TempDir dir;
  const std::string path = dir.File("Tovrin.ini");
  WriteFile(path, IniOf(kLargestSettingsFile));
  EXPECT_EQ(GetProfileString(path, "Voice", "Name", "default"), "Stored");
  EXPECT_EQ(SettingsFileProblem(path), "");
  EXPECT_TRUE(WriteProfileString(path, "Voice", "Rate", "3"));
}

// One byte over the limit is enough. The name is in the file, so getting "default" proves that the
// content was ignored, and the byte comparison proves that the refused write changed nothing.
TEST(SettingsSizeTest, ALargerFileIsNeitherReadNorReplaced) {
  TempDir dir;
  const std::string path = dir.File("Tovrin.ini");
  const std::string bytes = IniOf(kLargestSettingsFile + 1);
  WriteFile(path, bytes);
  EXPECT_EQ(GetProfileString(path, "Voice", "Name", "default"), "default");
  EXPECT_EQ(GetProfileInt(path, "Voice", "Rate", 7), 7);
  EXPECT_FALSE(WriteProfileString(path, "Voice", "Rate", "3"));
  EXPECT_EQ(ReadFile(path), bytes);
  const std::string problem = SettingsFileProblem(path);
  EXPECT_NE(problem.find(path), std::string::npos) << problem;
  EXPECT_NE(problem.find("not read"), std::string::npos) << problem;
}

TEST(SettingsSizeTest, AMissingFileHasNoProblem) {
  TempDir dir;
  EXPECT_EQ(SettingsFileProblem(dir.File("Tovrin.ini")), "");
}

}  // namespace
}  // namespace tovrin
