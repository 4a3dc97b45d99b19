// The round trip a user's files take: real texts made into each format by
// the tools people use (source_formats.h), read back, and compared word for
// word with the source. At least 98 % of the source's words must come back
// in order, and no word that is not in the source (a running header, a
// file name, XML debris).
#include <gtest/gtest.h>

#include <set>

#include "documents/open_document.h"
#include "source_formats.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

class SourceWords : public ::testing::Test {
 protected:
  void Check(const std::string& source) {
    static constexpr const char* kFormats[] = {"utf-8", "utf-16", "utf-16le without BOM", "gbk", "docx",
                                               "epub",  "html",   "html fragment",        "pdf"};
    const std::vector<std::string> sourceWords = test::SourceWords(test::ReadFile(source));
    const std::set<std::string> known(sourceWords.begin(), sourceWords.end());
    std::set<std::string> knownToPandoc = formats_.PandocWords(source);
    knownToPandoc.insert(known.begin(), known.end());
    for (const std::string format : kFormats) {
      const std::string file = formats_.Make(source, format);
      ASSERT_FALSE(file.empty()) << format;
      const DocumentResult result = ReadDocumentFile(file);
      ASSERT_TRUE(result) << source << " as " << format << ": " << result.error.detail;
      const std::vector<std::string> read = test::SourceWords(WholeText(*result.document));
      const std::set<std::string>& allowed = test::SourceFormats::ByPandoc(format) ? knownToPandoc : known;
      std::string foreign;
      for (const std::string& w : read)
        if (!allowed.contains(w) && foreign.size() < 200) foreign += w + " ";
      const double share = double(test::WordsInOrder(sourceWords, read)) / double(sourceWords.size());
      EXPECT_GE(share, 0.98) << source << " as " << format << ": " << share * 100 << " % of the words in order";
      EXPECT_EQ(foreign, "") << source << " as " << format << ": words not in the source";
    }
  }

  test::TempDir dir_, scratch_;
  test::SourceFormats formats_{dir_.path(), scratch_.path()};
};

TEST_F(SourceWords, Gpl3) { Check(TOVRIN_TEST_DATA "/words/gpl-3.txt"); }
TEST_F(SourceWords, Apache2) { Check("/usr/share/common-licenses/Apache-2.0"); }
TEST_F(SourceWords, Lgpl21) { Check("/usr/share/common-licenses/LGPL-2.1"); }
TEST_F(SourceWords, BsdOnOnePage) { Check("/usr/share/common-licenses/BSD"); }

}  // namespace
}  // namespace tovrin
