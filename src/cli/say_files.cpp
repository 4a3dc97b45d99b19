#include "cli/say_files.h"

#include <vector>

#include "tovrin/user_files.h"

namespace tovrin::cli {

std::string SameFileClash(const SayOptions& options) {
  // The outputs first, then the input.
  const std::vector<std::string> roles = {"-o", "--srt", "--lrc", "-f"};
  const std::vector<std::string> paths = {
      options.outputPath.value_or(""), options.srtPath.value_or(""), options.lrcPath.value_or(""),
      options.inputFile && *options.inputFile != "-" ? *options.inputFile : ""};
  const auto same = speech::FindSameFile(paths, 3);
  if (!same) return {};
  const auto [earlier, later] = *same;
  return roles[later] + " " + paths[later] + " and " + roles[earlier] + " " + paths[earlier] +
         " name the same file: each needs its own";
}

}  // namespace tovrin::cli
