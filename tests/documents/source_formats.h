#pragma once
// Source texts made into the formats learners' files come in, with the
// tools people use (iconv, pandoc, enscript and ps2pdf), and the words to
// compare what comes back with. Needs the test packages of
// scripts/install-deps.

#include <set>
#include <string>
#include <vector>

namespace tovrin::test {

// Lower-case runs of letters and digits: "Don't" is "don" and "t" on both sides.
std::vector<std::string> SourceWords(const std::string& utf8);

// The length of the longest common subsequence: the words that come back in order.
size_t WordsInOrder(const std::vector<std::string>& a, const std::vector<std::string>& b);

// A source text made into a format, in a folder; the tools run in scratch.
// A tool that is missing or fails is a test failure (and an empty path).
class SourceFormats {
 public:
  SourceFormats(std::string folder, std::string scratch) : folder_(std::move(folder)), scratch_(std::move(scratch)) {}

  // format: "utf-8", "utf-16", "utf-16le without BOM", "gbk", "docx", "epub",
  // "html", "html fragment" or "pdf".
  std::string Make(const std::string& source, const std::string& format);
  // The words pandoc makes of the source when it writes plain text: pandoc
  // reads a text as Markdown and now and then drops a space itself (GPL-3's
  // "`show w' and `show c'" becomes one code span), so for the files it
  // makes these count as the source's too.
  std::set<std::string> PandocWords(const std::string& source);

  // Whether the format is made by pandoc.
  static bool ByPandoc(const std::string& format);

 private:
  bool Tool(const std::string& program, const std::vector<std::string>& args);
  std::string Written(const std::string& path, const std::string& bytes);

  std::string folder_, scratch_;
};

}  // namespace tovrin::test
