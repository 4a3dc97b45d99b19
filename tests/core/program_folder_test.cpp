#include "core/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "temp_dir.h"

namespace tovrin {
namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* h = std::getenv("TOVRIN_HOME")) savedHome_ = h;
    if (const char* x = std::getenv("XDG_DATA_HOME")) savedXdg_ = x;
  }
  void TearDown() override {
    Restore("TOVRIN_HOME", savedHome_);
    Restore("XDG_DATA_HOME", savedXdg_);
  }
  static void Restore(const char* name, const std::string& value) {
    if (value.empty()) unsetenv(name); else setenv(name, value.c_str(), 1);
  }
  std::string savedHome_, savedXdg_;
};

TEST_F(ProgramFolderTest, IsTheExecutablesFolderUnlessOverridden) {
  unsetenv("TOVRIN_HOME");
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(GetProgramFolder(), exe.parent_path().string());

  test::TempDir dir;
  setenv("TOVRIN_HOME", (dir.path() + "/").c_str(), 1);
  EXPECT_EQ(GetProgramFolder(), dir.path());  // no trailing slash
  EXPECT_EQ(WritableFilePath("Tovrin.ini"), dir.File("Tovrin.ini"));
}

TEST_F(ProgramFolderTest, UnwritableFolderSendsWritableFilesToXdgData) {
  test::TempDir home, xdg;
  setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
  // A folder that cannot hold files, even for root: a path below a regular file.
  test::WriteFile(home.File("plain-file"), "x");
  setenv("TOVRIN_HOME", home.File("plain-file/sub").c_str(), 1);
  EXPECT_EQ(WritableFilePath("UserStorage.db"), xdg.File("tovrin/UserStorage.db"));
  EXPECT_TRUE(std::filesystem::is_directory(xdg.File("tovrin")));

  if (geteuid() != 0) {  // root writes into any folder whatever its mode
    chmod(home.path().c_str(), 0555);
    setenv("TOVRIN_HOME", home.path().c_str(), 1);
    EXPECT_EQ(WritableFilePath("Tovrin.ini"), xdg.File("tovrin/Tovrin.ini"));
  }
}

// TOVRIN_HOME holds the writable files; the files shipped with the program
// are still found beside the executable, before the installed data folder.
TEST_F(ProgramFolderTest, DataFilesAreFoundInTheProgramFolderThenBesideTheExecutable) {
  test::TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  EXPECT_EQ(DataFilePath("no-such-file.rtf"), home.File("no-such-file.rtf"));

  const std::string name = "beside-exe-" + std::to_string(getpid()) + ".rtf";
  const std::string besideExe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/" + name;
  test::WriteFile(besideExe, "{\\rtf1 beside}");
  EXPECT_EQ(DataFilePath(name), besideExe);
  test::WriteFile(home.File(name), "{\\rtf1 home}");
  EXPECT_EQ(DataFilePath(name), home.File(name));
  std::filesystem::remove(besideExe);
  EXPECT_EQ(DataFilePath(name), home.File(name));
}

}  // namespace
}  // namespace tovrin
