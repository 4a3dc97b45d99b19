#include "cli/say_files.h"

#include <vector>

#include "tovrin/user_files.h"

namespace tovrin::cli {

namespace {

// Of the paths (the first `outputs` of them written, the rest read), the
// message for the first two that are one file; empty when they are apart.
std::string Clash(const std::vector<std::string>& roles, const std::vector<std::string>& paths, size_t outputs) {
  const auto same = speech::FindSameFile(paths, outputs);
  if (!same) return {};
  const auto [earlier, later] = *same;
  return roles[later] + " " + paths[later] + " and " + roles[earlier] + " " + paths[earlier] +
         " name the same file: each needs its own";
}

}  // namespace

std::string SameFileClash(const SayOptions& options) {
  // The outputs first, then the inputs.
  std::vector<std::string> roles = {"-o", "--srt", "--lrc"};
  std::vector<std::string> paths = {options.ToStandardOutput() ? "" : options.outputPath.value_or(""),
                                    options.srtPath.value_or(""), options.lrcPath.value_or("")};
  for (const std::string& input : options.inputFiles) {
    roles.push_back("-f");
    paths.push_back(input == "-" ? "" : input);
  }
  return Clash(roles, paths, 3);
}

std::string BatchClash(const SayOptions& options, const BatchJob& job) {
  std::vector<std::string> paths = OutputFiles(options, job, *options.outputDir);
  std::vector<std::string> roles(paths.size(), "-O");
  const size_t outputs = paths.size();
  roles.push_back("-f");
  paths.push_back(job.input.file);
  return Clash(roles, paths, outputs);
}

}  // namespace tovrin::cli
