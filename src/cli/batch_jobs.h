#pragma once
// What a batch (-O DIR) renders: one job per input file, per document file
// of a folder given, and per article of the library, each with an output
// name of its own. Pure logic but for the folder listing.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/say_options.h"

namespace tovrin::cli {

struct BatchInput {
  std::string label;  // in messages: the path given, or the article's title
  std::string file;   // read by the render; empty for an article
  std::string text;   // an article's text, handed over on standard input
  std::string title;  // an article's title, for its title tag
  std::string error;  // why the input fails before it is rendered (a folder that cannot be listed)
};

struct BatchJob {
  BatchInput input;
  std::string name;  // of its output files, without extension; unique in the batch
};

// The files of a folder that are documents by their extension (.txt .md
// .markdown .html .htm .xhtml .rtf .docx .epub .pdf, any case), not in
// subfolders and not hidden, sorted by name; files given by name are taken
// whatever they are called.
std::vector<BatchInput> InputsOf(const std::vector<std::string>& paths);

// A file name for a title or a file's stem: no "/", no control characters,
// no leading dot, at most 120 bytes (cut at a character), "untitled" when
// nothing is left.
std::string SafeFileName(const std::string& text);

// Names from each input's stem (an article's title), repeats numbered
// "name (2)", "name (3)", ignoring ASCII case, as a folder may.
std::vector<BatchJob> NameJobs(std::vector<BatchInput> inputs);

// The arguments of the render of one job (without the program's name),
// writing into folder: the voice by its full name, the options that shape
// the speech, the input and the outputs.
std::vector<std::string> RenderArgs(const SayOptions& options, const BatchJob& job, const std::string& voiceName,
                                    const std::string& folder);

// The files a job's render writes, in that folder: the audio, then the subtitles asked for.
std::vector<std::string> OutputFiles(const SayOptions& options, const BatchJob& job, const std::string& folder);

// The exit status a batch ends with: 0 when every job did, else the worst
// of theirs, an engine failure (1) before an unwritable output (5) before
// an unreadable input (6) before a bad argument (2).
int WorstExit(const std::vector<int>& exitCodes);

}  // namespace tovrin::cli
