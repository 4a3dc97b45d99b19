// The pronunciation dictionary as CSV: reading what spreadsheets write, and
// writing what they read.
#include "text/lexicon_csv.h"

#include <gtest/gtest.h>

#include "text/csv.h"

namespace tovrin {
namespace {

// Covers a leading byte order mark, column names in any letter case, an unknown column that is
// ignored, and doubled quotes. With no whole_word column the flag defaults to true; an empty
// match_case cell means false.
TEST(LexiconCsv, ReadsRequiredAndOptionalColumnsInAnyOrder) {
  const LexiconImport got = ReadLexiconCsv(
      "\xEF\xBB\xBFnote,Say,WORD,match_case\r\n"
      "a name,win,Nguyen,\r\n"
      ",\"you ess\",US,1\r\n"
      "\"with, comma\",\"dee \"\"el\"\" el\",DLL,0\r\n",
      {}, EngineKind::Espeak);
  // The streamed message is evaluated only on failure, when problems has a first element.
  EXPECT_TRUE(got.problems.empty()) << got.problems.front();
  EXPECT_EQ(got.rules, (std::vector<LexiconRule>{{"Nguyen", "win", true, false},
                                                 {"US", "you ess", true, true},
                                                 {"DLL", "dee \"el\" el", true, false}}));
}

TEST(LexiconCsv, LeavesOutBadRowsAndNamesTheirLines) {
  const LexiconImport got = ReadLexiconCsv(
      "word,say,whole_word\n"
      "cat,dog,1\n"
      ",,\n"
      "empty,,1\n"
      "dog,hound,1\n"
      "GPL,[[dZi:]],yes\n"
      "Cat,kitty\n"
      "\"two\nlines\",too,0\n"
      "ok,fine\n",
      {}, EngineKind::Espeak);
  EXPECT_EQ(got.rules, (std::vector<LexiconRule>{{"cat", "dog"}, {"ok", "fine"}}));
  EXPECT_EQ(got.problems, (std::vector<std::string>{
                              "第 4 行：请填写读法。",
                              "第 5 行：“dog”出现在“cat”的读法“dog”里，替换会连锁进行。",
                              "第 6 行：whole_word 只能是 1 或 0。",
                              "第 7 行：“Cat”已经有读法了：“dog”。",
                              "第 8 行：单词或短语不能跨行，也不能有制表符。",
                          }));
}

// The first row fails because Flite cannot read phonemes, the second because its reading "cat" is
// a word the kept rule replaces. Kept rules are not repeated in the result.
TEST(LexiconCsv, JudgesRowsNextToTheRulesKeptAlready) {
  const LexiconImport got = ReadLexiconCsv("word,say\nGPL,[[dZi:]]\nfeline,cat\n", {{"cat", "dog"}}, EngineKind::Flite);
  EXPECT_TRUE(got.rules.empty());
  EXPECT_EQ(got.problems.size(), 2u);
}

struct FileCase {
  const char* name;
  std::string bytes;
  const char* problem;
};

class BadFile : public testing::TestWithParam<FileCase> {};

// A fault of the file as a whole must yield exactly one problem and no rules, with no engine
// given.
TEST_P(BadFile, GivesNoRulesAndOneReason) {
  const LexiconImport got = ReadLexiconCsv(GetParam().bytes, {}, std::nullopt);
  EXPECT_TRUE(got.rules.empty());
  EXPECT_EQ(got.problems, std::vector<std::string>{GetParam().problem});
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFile,
    testing::Values(FileCase{"NotUtf8", "word,say\n\xC4\xE3\xBA\xC3,ni hao\n",
                             "文件不是 UTF-8 编码的文本，请在表格软件里另存为“CSV UTF-8”。"},
                    FileCase{"NoSayColumn", "word,reading\ncat,dog\n", "文件第一行要写列名，至少要有 word 和 say 两列。"},
                    FileCase{"Empty", "", "文件第一行要写列名，至少要有 word 和 say 两列。"},
                    FileCase{"QuoteNeverCloses", "word,say\ncat,\"dog\nmore,rows\n",
                             "第 2 行：引号没有配对，文件没有读完。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields holding a comma or a quote are quoted, with inner quotes doubled; spaces and Chinese text
// need none. Flags are written as 1 or 0, and rows end in CRLF.
TEST(LexiconCsv, WritesAHeaderAndQuotesWhatNeedsIt) {
  const std::vector<LexiconRule> rules = {{"Nguyen", "win"}, {"US", "you ess", true, true},
                                          {"a,b", "say \"ab\"", false, false}, {"北京", "bay jing"}};
  const std::string csv = WriteLexiconCsv(rules);
  EXPECT_EQ(csv,
            "word,say,whole_word,match_case\r\n"
            "Nguyen,win,1,0\r\n"
            "US,you ess,1,1\r\n"
            "\"a,b\",\"say \"\"ab\"\"\",0,0\r\n"
            "北京,bay jing,1,0\r\n");
  // Reading the output back must give equal rules, so writer and reader have to change together.
  EXPECT_EQ(ReadLexiconCsv(csv, {}, std::nullopt).rules, rules);
}

TEST(Csv, KeepsLineBreaksInsideQuotesAndCountsLines) {
  const CsvTable table = ParseCsv("a,\"b\r\nc\"\r\n\r\nd,e\"f\rg");
  // ASSERT stops the test here, since the lines below index up to records[2].
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[0].fields, (std::vector<std::string>{"a", "b\r\nc"}));
  EXPECT_EQ(table.records[1].fields, (std::vector<std::string>{"d", "e\"f"}));
  EXPECT_EQ(table.records[1].line, 4);
  EXPECT_EQ(table.records[2].fields, (std::vector<std::string>{"g"}));
  EXPECT_EQ(table.records[2].line, 5);
}

}  // namespace
}  // namespace tovrin
