/*
 * Turns a source text into files of various formats, and gives the means to measure how much of it
 * a reader got back. Make writes the encodings itself and runs outside programs for the rest,
 * through Tool, which records a test failure when a program is missing or fails. SourceWords cuts
 * text into words, WordsInOrder compares two such lists, and PandocWords gives the words that
 * pandoc finds in the same source.
 */
#include "source_formats.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <filesystem>

#include "encode_text.h"
#include "run_process.h"
#include "temp_dir.h"

namespace tovrin::test {

// Runs of letters and digits in lower case, so punctuation, spacing and case do not count. "Don't"
// gives "don" and "t".
std::vector<std::string> SourceWords(const std::string& utf8) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
  std::vector<std::string> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromStdString(utf8)))
    words.push_back(m.captured().toLower().toStdString());
  return words;
}

// The length of the longest common subsequence, worked out with two rows instead of a full table.
// For {the, cat, sat} and {the, sat} the last cell goes 1, 1, 2, so the answer is 2. An empty list
// on either side gives 0.
size_t WordsInOrder(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<unsigned> previous(b.size() + 1, 0), row(b.size() + 1, 0);
  for (const std::string& word : a) {
    for (size_t j = 0; j < b.size(); ++j)
      row[j + 1] = word == b[j] ? previous[j] + 1 : std::max(previous[j + 1], row[j]);
    std::swap(previous, row);
  }
  // The swap at the end of each round has moved the newest row into previous.
  return previous[b.size()];
}

bool SourceFormats::ByPandoc(const std::string& format) {
  return format == "docx" || format == "epub" || format == "html" || format == "html fragment";
}

bool SourceFormats::Tool(const std::string& program, const std::vector<std::string>& args) {
  if (!std::filesystem::exists(program)) {
    ADD_FAILURE() << program << " is missing: run scripts/install-deps --test";
    return false;
  }
  const ProcessResult r = RunProcess(program, args, {}, "", scratch_);
  if (r.exitCode != 0) ADD_FAILURE() << program << ": " << r.err;
  return r.exitCode == 0;
}

std::string SourceFormats::Written(const std::string& path, const std::string& bytes) {
  WriteFile(path, bytes);
  return path;
}

// Returns the new file's path, or an empty string when a tool failed. The source's extension stays
// in the name, so "a.md" becomes "a.md.txt". The encodings share that one path, so read a result
// before making the next from the same source.
std::string SourceFormats::Make(const std::string& source, const std::string& format) {
  const std::string text = ReadFile(source);
  const std::string stem = folder_ + "/" + std::filesystem::path(source).filename().string();
  if (format == "utf-8") return Written(stem + ".txt", text);
  if (format == "utf-16") return Written(stem + ".txt", EncodeText(text, "UTF-16"));
  if (format == "utf-16le without BOM") return Written(stem + ".txt", EncodeText(text, "UTF-16LE"));
  if (format == "gbk") return Written(stem + ".txt", EncodeText(text, "GBK"));
  const std::string input = Written(stem + ".txt", text);
  if (format == "pdf") {
    const bool made = Tool("/usr/bin/enscript", {"-q", "-o", stem + ".ps", input}) &&
                      Tool("/usr/bin/ps2pdf", {stem + ".ps", stem + ".pdf"});
    return made ? stem + ".pdf" : std::string();
  }
  const std::string output = stem + "." + (format == "html fragment" ? "html" : format);
  std::vector<std::string> args = {"--quiet", "-f", "markdown", input, "-o", output};
  // With -s pandoc writes a whole page with its head; without it, a bare fragment. Both go to the
  // same .html path.
  if (format == "html") args.insert(args.begin(), "-s");
  return Tool("/usr/bin/pandoc", args) ? output : std::string();
}

std::set<std::string> SourceFormats::PandocWords(const std::string& source) {
  const std::string plain = folder_ + "/pandoc.txt";
  if (!Tool("/usr/bin/pandoc", {"--quiet", "-f", "markdown", "-t", "plain", source, "-o", plain})) return {};
  const std::vector<std::string> words = SourceWords(ReadFile(plain));
  // As a set the words lose their order and number, so it can answer whether a word occurs, not
  // how often.
  return {words.begin(), words.end()};
}

}  // namespace tovrin::test
