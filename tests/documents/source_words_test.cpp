// The round trip a user's files take: real texts made into each format by
// the tools people use (iconv, pandoc, enscript and ps2pdf), read back, and
// compared word for word with the source. At least 98 % of the source's
// words must come back in order, and no word that is not in the source
// (a running header, a file name, XML debris). Pandoc reads a text as
// Markdown and now and then drops a space itself (GPL-3's "`show w' and
// `show c'" becomes the code span "show w' and" right before "show c'"):
// for the files it makes, the words of its own plain-text rendering count
// as the source's too. Needs the test packages of scripts/install-deps.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <set>

#include "documents/open_document.h"
#include "encode_text.h"
#include "run_process.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

// Lower-case runs of letters and digits: "Don't" is "don" and "t" on both sides.
std::vector<std::string> Words(const std::string& utf8) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
  std::vector<std::string> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromStdString(utf8)))
    words.push_back(m.captured().toLower().toStdString());
  return words;
}

// The length of the longest common subsequence: the words that come back in order.
size_t InOrder(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<unsigned> previous(b.size() + 1, 0), row(b.size() + 1, 0);
  for (const std::string& word : a) {
    for (size_t j = 0; j < b.size(); ++j)
      row[j + 1] = word == b[j] ? previous[j] + 1 : std::max(previous[j + 1], row[j]);
    std::swap(previous, row);
  }
  return previous[b.size()];
}


class SourceWords : public ::testing::Test {
 protected:
  // Runs a tool in the scratch folder; fails the test when it is missing or fails.
  void Tool(const std::string& program, const std::vector<std::string>& args) {
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is missing: run scripts/install-deps --test";
    const test::ProcessResult r = test::RunProcess(program, args, {}, "", scratch_.path());
    ASSERT_EQ(r.exitCode, 0) << program << ": " << r.err;
  }

  // Makes `source` into the format and returns the file's path.
  std::string Make(const std::string& source, const std::string& format) {
    const std::string text = test::ReadFile(source);
    const std::string stem = dir_.File(std::filesystem::path(source).filename().string());
    if (format == "utf-8") return Written(stem + ".txt", text);
    if (format == "utf-16") return Written(stem + ".txt", test::EncodeText(text, "UTF-16"));
    if (format == "utf-16le without BOM") return Written(stem + ".txt", test::EncodeText(text, "UTF-16LE"));
    if (format == "gbk") return Written(stem + ".txt", test::EncodeText(text, "GBK"));
    const std::string input = Written(stem + ".txt", text);
    if (format == "pdf") {
      Tool("/usr/bin/enscript", {"-q", "-o", stem + ".ps", input});
      Tool("/usr/bin/ps2pdf", {stem + ".ps", stem + ".pdf"});
      return stem + ".pdf";
    }
    const std::string output = stem + "." + (format == "html fragment" ? "html" : format);
    std::vector<std::string> args = {"--quiet", "-f", "markdown", input, "-o", output};
    if (format == "html") args.insert(args.begin(), "-s");
    Tool("/usr/bin/pandoc", args);
    return output;
  }

  std::string Written(const std::string& path, const std::string& bytes) {
    test::WriteFile(path, bytes);
    return path;
  }

  // The words pandoc makes of the source when it writes plain text.
  std::set<std::string> PandocWords(const std::string& source) {
    Tool("/usr/bin/pandoc", {"--quiet", "-f", "markdown", "-t", "plain", source, "-o", dir_.File("pandoc.txt")});
    const std::vector<std::string> words = Words(test::ReadFile(dir_.File("pandoc.txt")));
    return {words.begin(), words.end()};
  }

  void Check(const std::string& source) {
    struct Format { const char* name; bool byPandoc; };
    static constexpr Format kFormats[] = {
        {"utf-8", false}, {"utf-16", false}, {"utf-16le without BOM", false}, {"gbk", false}, {"docx", true},
        {"epub", true},   {"html", true},    {"html fragment", true},         {"pdf", false},
    };
    const std::vector<std::string> sourceWords = Words(test::ReadFile(source));
    const std::set<std::string> known(sourceWords.begin(), sourceWords.end());
    std::set<std::string> knownToPandoc = PandocWords(source);
    knownToPandoc.insert(known.begin(), known.end());
    for (const Format& format : kFormats) {
      const std::string file = Make(source, format.name);
      if (HasFatalFailure()) return;
      const DocumentResult result = ReadDocumentFile(file);
      ASSERT_TRUE(result) << source << " as " << format.name << ": " << result.error.detail;
      const std::vector<std::string> read = Words(WholeText(*result.document));
      const std::set<std::string>& allowed = format.byPandoc ? knownToPandoc : known;
      std::string foreign;
      for (const std::string& w : read)
        if (!allowed.contains(w) && foreign.size() < 200) foreign += w + " ";
      const double share = double(InOrder(sourceWords, read)) / double(sourceWords.size());
      EXPECT_GE(share, 0.98) << source << " as " << format.name << ": " << share * 100 << " % of the words in order";
      EXPECT_EQ(foreign, "") << source << " as " << format.name << ": words not in the source";
    }
  }

  test::TempDir dir_, scratch_;
};

TEST_F(SourceWords, Gpl3) { Check(TOVRIN_TEST_DATA "/words/gpl-3.txt"); }
TEST_F(SourceWords, Apache2) { Check("/usr/share/common-licenses/Apache-2.0"); }
TEST_F(SourceWords, Lgpl21) { Check("/usr/share/common-licenses/LGPL-2.1"); }
TEST_F(SourceWords, BsdOnOnePage) { Check("/usr/share/common-licenses/BSD"); }

}  // namespace
}  // namespace tovrin
