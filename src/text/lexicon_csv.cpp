// ReadLexiconCsv: the header finds the columns, each row becomes a rule, and
// the rules are checked as a set with those kept already.
#include "text/lexicon_csv.h"

#include <algorithm>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "text/csv.h"
#include "text/lexicon_check.h"

namespace tovrin {
namespace {

constexpr const char* kNotUtf8 = "文件不是 UTF-8 编码的文本，请在表格软件里另存为“CSV UTF-8”。";
constexpr const char* kNoHeader = "文件第一行要写列名，至少要有 word 和 say 两列。";

// -1 marks a column the header does not have. Only word and say are required; Field gives an empty
// string for the others, and Switch then takes its default.
struct Columns {
  int word = -1, say = -1, wholeWord = -1, matchCase = -1;
};

Columns FindColumns(const std::vector<std::string>& header) {
  Columns c;
  for (int i = int(header.size()) - 1; i >= 0; --i) {  // the first of two equal names wins
    // Columns are found by name, in any order, and "Word " counts as "word". Unknown names are
    // passed over.
    const std::string name = AsciiLowerCopy(TrimmedBlanks(header[size_t(i)]));
    if (name == "word") c.word = i;
    if (name == "say") c.say = i;
    if (name == "whole_word") c.wholeWord = i;
    if (name == "match_case") c.matchCase = i;
  }
  return c;
}

// A row may be shorter than the header; its missing fields read as empty.
std::string Field(const CsvRecord& record, int column) {
  return column >= 0 && size_t(column) < record.fields.size() ? record.fields[size_t(column)] : std::string();
}

std::string LinePrefix(int line) { return "第 " + std::to_string(line) + " 行："; }

// Problems by the line they are on.
class LineProblems {
 public:
  void Add(int line, std::string message) { problems_.push_back({line, LinePrefix(line) + std::move(message)}); }
  std::vector<std::string> InLineOrder() {
    // Problems arrive in two passes, ReadRow's first and then those of the set check, so a later
    // line may have been added before an earlier one. The stable sort keeps the order of problems
    // on the same line.
    std::stable_sort(problems_.begin(), problems_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> messages;
    // Moves the messages out, so this is to be called once, when nothing more will be added.
    for (auto& p : problems_) messages.push_back(std::move(p.second));
    return messages;
  }

 private:
  std::vector<std::pair<int, std::string>> problems_;
};

// A 1 or 0 switch; an empty field keeps the default.
std::optional<bool> Switch(const std::string& field, bool fallback) {
  const std::string value = TrimmedBlanks(field);
  if (value.empty()) return fallback;
  if (value == "1" || value == "0") return value == "1";
  // Anything else, "true" or "yes" included, is an error for ReadRow to report, not a default.
  return std::nullopt;
}

// The line is kept with the rule because rows left blank or refused by ReadRow are not stored, so
// a position in the list does not tell it.
struct Row {
  LexiconRule rule;
  int line = 0;
};

// The record's rule, or why it has none; nothing for a row left blank.
std::optional<Row> ReadRow(const CsvRecord& record, const Columns& c, LineProblems& problems) {
  Row row{TidiedRule({Field(record, c.word), Field(record, c.say)}), record.line};
  // Only a row with both fields empty is dropped silently; one with a single field filled goes on
  // to the rule checks.
  if (row.rule.word.empty() && row.rule.say.empty()) return std::nullopt;
  const std::optional<bool> whole = Switch(Field(record, c.wholeWord), true);
  const std::optional<bool> match = Switch(Field(record, c.matchCase), false);
  if (!whole || !match) {
    // When both switches are wrong, only whole_word is named.
    problems.Add(record.line, std::string(whole ? "match_case" : "whole_word") + " 只能是 1 或 0。");
    return std::nullopt;
  }
  row.rule.wholeWord = *whole;
  row.rule.matchCase = *match;
  return row;
}

}  // namespace

LexiconImport ReadLexiconCsv(std::string_view bytes, const std::vector<LexiconRule>& existing,
                             std::optional<EngineKind> engine) {
  LexiconImport result;
  if (!IsValidUtf8(bytes)) return {{}, {kNotUtf8}};
  const CsvTable table = ParseCsv(bytes);
  // Refuses the whole file: the open quote has swallowed the rest of the text into one field, so
  // the rows after it are lost.
  if (table.unclosedQuoteLine > 0)
    return {{}, {LinePrefix(table.unclosedQuoteLine) + "引号没有配对，文件没有读完。"}};
  // An empty file takes the same path as a header without the needed names.
  const Columns columns = table.records.empty() ? Columns{} : FindColumns(table.records[0].fields);
  if (columns.word < 0 || columns.say < 0) return {{}, {kNoHeader}};
  LineProblems problems;
  std::vector<Row> rows;
  // Record 0 is the header, the first line that is not empty.
  for (size_t i = 1; i < table.records.size(); ++i)
    if (auto row = ReadRow(table.records[i], columns, problems)) rows.push_back(std::move(*row));
  // The kept rules go first because a problem between two rules is laid on the later one, so a
  // clash with a kept rule falls on the imported row.
  std::vector<LexiconRule> all = existing;
  for (const Row& row : rows) all.push_back(row.rule);
  std::vector<bool> refused(rows.size(), false);
  for (const RuleSetProblem& p : FindRuleProblems(all, engine)) {
    // Indices below existing.size() are kept rules. With 10 of them, problem index 12 belongs to
    // rows[2].
    if (p.rule < existing.size()) continue;  // kept already: not this file's to judge
    refused[p.rule - existing.size()] = true;
    problems.Add(rows[p.rule - existing.size()].line, p.message);
  }
  // Sound rows are imported even when others are refused; the result holds only new rules, in file
  // order.
  for (size_t i = 0; i < rows.size(); ++i)
    if (!refused[i]) result.rules.push_back(rows[i].rule);
  result.problems = problems.InLineOrder();
  return result;
}

// Writes the names FindColumns looks for and both switches in full, so reading the file back does
// not depend on the defaults.
std::string WriteLexiconCsv(const std::vector<LexiconRule>& rules) {
  std::string text = CsvRecordText({"word", "say", "whole_word", "match_case"});
  for (const LexiconRule& r : rules)
    text += CsvRecordText({r.word, r.say, r.wholeWord ? "1" : "0", r.matchCase ? "1" : "0"});
  return text;
}

}  // namespace tovrin
