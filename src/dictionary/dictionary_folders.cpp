/*
 * Builds the list of places to search and walks them for .ifo files. FindDictionaries takes the
 * folders in the order given, has InfoFilesBelow walk and sort each one, and drops a file whose
 * resolved path it has already met. The first route to a file therefore decides the path that is
 * returned. The directory walk reports through error codes, so a folder that cannot be opened adds
 * nothing and the others are still searched.
 */
#include "dictionary/dictionary_folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/program_folder.h"

namespace tovrin::dictionary {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxDepth = 6;
constexpr int kMaxEntries = 20000;  // per folder

std::vector<std::string> InfoFilesBelow(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink |
                                                  fs::directory_options::skip_permission_denied, ec);
  int seen = 0;
  // Every entry counts towards the limit, not just .ifo files. An error while advancing ends this
  // folder's walk but keeps what was found.
  for (; !ec && it != fs::recursive_directory_iterator() && seen < kMaxEntries; it.increment(ec), ++seen) {
    // Entries directly in the folder have depth 0, so a directory at depth 6 is still seen but not
    // entered.
    if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
    const fs::path& path = it->path();
    // A separate code keeps a failed check of one entry from ending the loop through ec.
    std::error_code fileEc;
    if (path.extension() == ".ifo" && it->is_regular_file(fileEc)) found.push_back(path.string());
  }
  // Nearer files first, so a file also reached through a link or a loop
  // keeps its shortest path.
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    const auto depth = [](const std::string& p) { return std::count(p.begin(), p.end(), '/'); };
    return depth(a) != depth(b) ? depth(a) < depth(b) : a < b;
  });
  return found;
}

}  // namespace

std::vector<std::string> DefaultDictionaryFolders() {
  std::vector<std::string> folders;
  if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::string(home) + "/.stardict/dic");
  folders.push_back("/usr/share/stardict/dic");
  folders.push_back(DataFilePath("dict"));
  return folders;
}

std::vector<std::string> FindDictionaries(const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  std::set<std::string> seen;  // the same file reached through two folders or a link
  for (const std::string& folder : folders)
    for (std::string& path : InfoFilesBelow(folder)) {
      std::error_code ec;
      // Resolving links gives two routes to one file the same key; if that fails, the path as
      // found is the key.
      const fs::path real = fs::weakly_canonical(path, ec);
      if (seen.insert(ec ? path : real.string()).second) found.push_back(std::move(path));
    }
  return found;
}

}  // namespace tovrin::dictionary
