/*
 * Turns what the user asked to render into named jobs, and each job into a command line and a list
 * of output files. Paths become inputs, an unusable folder becoming one input that carries its
 * error; NameJobs then gives each input a name no other job has. RenderArgs takes its paths from
 * OutputFiles, so the files a render is told to write and the files collected afterwards come from
 * one list. Nothing is kept between calls.
 */
#include "cli/batch_jobs.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/ascii_case.h"

namespace tovrin::cli {

namespace {

namespace fs = std::filesystem;

// Limits the stem alone: the number NameJobs may add and the extension come on top of it.
constexpr size_t kMaxNameBytes = 120;
constexpr const char* kDocumentExtensions[] = {".txt", ".md",  ".markdown", ".html", ".htm",
                                               ".xhtml", ".rtf", ".docx",   ".epub", ".pdf"};

bool IsDocumentName(const fs::path& path) {
  const std::string extension = AsciiLowerCopy(path.extension().string());
  return std::any_of(std::begin(kDocumentExtensions), std::end(kDocumentExtensions),
                     [&](const char* e) { return extension == e; });
}

// A folder that can't be listed, or holds no documents, still yields one input with its error set,
// so it counts as a failed job and the other inputs go on.
std::vector<BatchInput> FolderInputs(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  // The error_code forms keep a failing listing from throwing. An error part way ends the loop,
  // and the files found so far are dropped for the error.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code fileEc;
    // The entry has an error code of its own, so one that can't be examined is skipped without
    // ending the listing.
    if (path.filename().string().starts_with(".") || !IsDocumentName(path) || !it->is_regular_file(fileEc)) continue;
    files.push_back(path.string());
  }
  if (ec) return {{folder, {}, {}, {}, "cannot list the folder " + folder + ": " + ec.message()}};
  if (files.empty()) return {{folder, {}, {}, {}, folder + " holds no documents (.txt .md .html .rtf .docx .epub .pdf)"}};
  // A directory is listed in no particular order; sorting keeps the job order, and so the numbers
  // given to repeated names, the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<BatchInput> inputs;
  for (std::string& file : files) inputs.push_back({file, file, {}, {}, {}});
  return inputs;
}

// Cut at a character's start, never inside one.
std::string CutUtf8(std::string text, size_t bytes) {
  // Past this test text[bytes] exists and is the first byte to go. While it is a continuation byte
  // (10xxxxxx) the cut moves back: with a two-byte character at 119 and 120 and a limit of 120,
  // the text ends at 119.
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  text.resize(bytes);
  return text;
}

std::string StemOf(const BatchInput& input) {
  if (input.file.empty()) return input.title;
  return fs::path(input.file).stem().string();
}

std::string Extension(const SayOptions& options) { return speech::AudioFileExtension(options.outputType); }

void AddNumber(std::vector<std::string>& args, const char* option, const std::optional<int>& value) {
  if (!value) return;
  args.push_back(option);
  args.push_back(std::to_string(*value));
}

}  // namespace

std::vector<BatchInput> InputsOf(const std::vector<std::string>& paths) {
  std::vector<BatchInput> inputs;
  for (const std::string& path : paths) {
    std::error_code ec;
    // A path that doesn't exist is no directory either, so it goes on as a file and fails in its
    // own render.
    if (!fs::is_directory(path, ec)) {
      inputs.push_back({path, path, {}, {}, {}});
      continue;
    }
    std::vector<BatchInput> found = FolderInputs(path);
    inputs.insert(inputs.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return inputs;
}

// Works in order: replace, trim, cut. "../a/b " becomes "..-a-b ", then "-a-b".
std::string SafeFileName(const std::string& text) {
  std::string name;
  for (char c : text) {
    if (c == '/' || c == '\\') name += '-';
    else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
  }
  // Besides hiding the file, leading dots could leave "." or "..", which name folders. A text of
  // only spaces and dots ends up empty here.
  const size_t first = name.find_first_not_of(" .");
  name = first == std::string::npos ? std::string() : name.substr(first);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  name = CutUtf8(std::move(name), kMaxNameBytes);
  return name.empty() ? "untitled" : name;
}

std::vector<BatchJob> NameJobs(std::vector<BatchInput> inputs) {
  std::vector<BatchJob> jobs;
  std::set<std::string> used;  // lower-case
  for (BatchInput& input : inputs) {
    const std::string stem = SafeFileName(StemOf(input));
    std::string name = stem;
    // Counts from 2 for each input until a name is free, so a stem that already looks numbered is
    // handled too: "Book", "book", "Book (2)" become "Book", "book (2)", "Book (2) (2)".
    for (int n = 2; used.contains(AsciiLowerCopy(name)); ++n) name = stem + " (" + std::to_string(n) + ")";
    used.insert(AsciiLowerCopy(name));
    jobs.push_back({std::move(input), std::move(name)});
  }
  return jobs;
}

// The order matters: the audio is first, then the SRT, then the LRC. RenderArgs picks from the
// list by position, and the batch pairs two such lists by index.
std::vector<std::string> OutputFiles(const SayOptions& options, const BatchJob& job, const std::string& folder) {
  const std::string base = folder + "/" + job.name;
  std::vector<std::string> files = {base + "." + Extension(options)};
  if (options.srt) files.push_back(base + ".srt");
  if (options.lrc) files.push_back(base + ".lrc");
  return files;
}

std::vector<std::string> RenderArgs(const SayOptions& options, const BatchJob& job, const std::string& voiceName,
                                    const std::string& folder) {
  std::vector<std::string> args = {"--voice", voiceName};
  AddNumber(args, "--rate", options.rate);
  AddNumber(args, "--volume", options.volume);
  AddNumber(args, "--repeat", options.repeat);
  AddNumber(args, "--gap", options.gapPercent);
  AddNumber(args, "--chapter", options.chapter);
  if (options.lexiconPath) args.insert(args.end(), {"--lexicon", *options.lexiconPath});
  if (options.noLexicon) args.push_back("--no-lexicon");
  if (job.input.file.empty()) args.insert(args.end(), {"--title", job.input.title, "--file", "-"});
  else args.insert(args.end(), {"--file", job.input.file});
  const std::vector<std::string> files = OutputFiles(options, job, folder);
  args.insert(args.end(), {"--output", files[0]});
  // Follows the order of OutputFiles: with only LRC asked for, files[1] is the LRC file.
  size_t next = 1;
  if (options.srt) args.insert(args.end(), {"--srt", files[next++]});
  if (options.lrc) args.insert(args.end(), {"--lrc", files[next++]});
  return args;
}

int WorstExit(const std::vector<int>& exitCodes) {
  static constexpr int kWorstFirst[] = {kExitFailure, kExitUnwritableOutput, kExitUnreadableInput, kExitUsage};
  for (int code : kWorstFirst)
    if (std::find(exitCodes.begin(), exitCodes.end(), code) != exitCodes.end()) return code;
  // A code outside the ranking still counts as a failure; the first one in the list is returned.
  for (int code : exitCodes)
    if (code != kExitOk) return code;
  return kExitOk;
}

}  // namespace tovrin::cli
