/*
 * Works out where files are read and written, asking the environment and the file system afresh on
 * each call. TOVRIN_HOME or else the executable's folder is the starting point for both path
 * functions. They return a path even when nothing exists there.
 */
#include "core/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tovrin {
namespace {

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current directory stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string XdgDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
  }
  return (base / "tovrin").string();
}

bool IsWritableFolder(const std::string& folder) {
  // Creating a file in a folder takes search permission as well as write permission.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string GetProgramFolder() {
  const char* home = std::getenv("TOVRIN_HOME");
  // Trailing slashes are cut next because callers append "/" and a name; a lone "/" stays.
  std::string folder = (home && *home) ? std::string(home) : ExecutableFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string WritableFilePath(const std::string& fileName) {
  const std::string folder = GetProgramFolder();
  if (IsWritableFolder(folder)) return folder + "/" + fileName;
  const std::string fallback = XdgDataFolder();
  std::error_code ec;
  // ec takes the error in place of an exception, so the path is returned even when creation fails.
  fs::create_directories(fallback, ec);
  return fallback + "/" + fileName;
}

std::string DataFilePath(const std::string& fileName) {
  const std::string programFolder = GetProgramFolder();
  std::error_code ec;
  for (const std::string& folder : {programFolder, ExecutableFolder(), std::string(TOVRIN_INSTALL_DATADIR)}) {
    const std::string path = folder + "/" + fileName;
    if (fs::exists(path, ec)) return path;
  }
  return programFolder + "/" + fileName;
}

}  // namespace tovrin
